// The window stack.  A window is made hidden, shown on top of the others, closed (only the
// top one can be) and freed by whoever made it; the stack only refers to windows.
#include "ui/window/window_system.h"

#include <exception>
#include <utility>

#include "platform/check.h"

namespace qcolor {

void WindowDeleter::operator()(ScreenWindow* w) const {
  if (w == nullptr) return;
  // A window is closed before it is dropped.  Only an exception on its way through the code
  // that showed it (a scripted test run that ends mid-dialog) drops one that is still
  // shown; it leaves the stack then, so that nothing is restored from its freed blocks.
  if (w->shown) {
    QCOLOR_CHECK(std::uncaught_exceptions() > 0);
    std::erase_if(system->stack_, [w](const WindowSystem::StackNode& n) { return n.window == w; });
  }
  HeapDeleter<ScreenWindow>{&system->platform_.heap}(w);
}

WindowPtr WindowSystem::NewWindow(int left, int top, int right, int bottom, bool framed,
                                  bool clear_on_show, bool keep_contents, uint8_t body_attr,
                                  uint8_t frame_attr, uint8_t header_attr,
                                  std::string_view header) {
  Heap& heap = platform_.heap;
  Screen& screen = platform_.screen;
  WindowPtr w(heap.Make<ScreenWindow>().release(), WindowDeleter{this});
  if (!w) return w;

  w->left = static_cast<uint8_t>(left);
  w->top = static_cast<uint8_t>(top);
  w->right = static_cast<uint8_t>(right);
  w->bottom = static_cast<uint8_t>(bottom);
  const size_t covered = static_cast<size_t>(w->Width()) * 2 * static_cast<size_t>(w->Height());

  w->covered = HeapBlock::Allocate(heap, covered);
  if (!w->covered) return WindowPtr(nullptr, WindowDeleter{this});
  if (keep_contents) {
    w->contents = HeapBlock::Allocate(heap, covered);
    if (!w->contents) return WindowPtr(nullptr, WindowDeleter{this});
  }
  if (!header.empty()) {
    w->header = HeapString::Copy(heap, header);
    if (!w->header.ok()) return WindowPtr(nullptr, WindowDeleter{this});
  }

  if (ShadowFits(right, bottom)) {
    w->shadow_area = HeapBlock::Allocate(heap, w->ShadowBytes());
    if (!w->shadow_area) return WindowPtr(nullptr, WindowDeleter{this});
    w->shadow_attr = screen.MapAttribute(ShadowAttr);
    w->shadow = true;
  }

  w->body_attr = screen.MapAttribute(body_attr);
  w->header_attr = screen.MapAttribute(header_attr);
  if (w->Width() <= 2 || w->Height() <= 2) framed = false;
  w->framed = framed;
  if (framed) {
    w->inner_left = static_cast<uint8_t>(left + 1);
    w->inner_top = static_cast<uint8_t>(top + 1);
    w->inner_right = static_cast<uint8_t>(right - 1);
    w->inner_bottom = static_cast<uint8_t>(bottom - 1);
    w->frame_chars = BorderChars;
    w->frame_attr = screen.MapAttribute(frame_attr);
  } else {
    w->inner_left = w->left;
    w->inner_top = w->top;
    w->inner_right = w->right;
    w->inner_bottom = w->bottom;
    w->frame_attr = w->body_attr;
  }
  if (w->inner_left > w->inner_right || w->inner_top > w->inner_bottom)
    return WindowPtr(nullptr, WindowDeleter{this});

  w->clear_on_show = clear_on_show;
  w->keep_contents = keep_contents;
  w->own_shape = screen.GetCursorShape();
  w->own_col = w->inner_left;
  w->own_row = w->inner_top;
  return w;
}

bool WindowSystem::ShadowFits(int right, int bottom) const {
  const Screen& screen = platform_.screen;
  return ShadowEnabled && right + 2 <= screen.Columns() && bottom < screen.Rows();
}

size_t WindowSystem::WindowBytes(int left, int top, int right, int bottom, bool keep_contents,
                                 std::string_view header) const {
  WindowCore shape;
  shape.left = static_cast<uint8_t>(left);
  shape.top = static_cast<uint8_t>(top);
  shape.right = static_cast<uint8_t>(right);
  shape.bottom = static_cast<uint8_t>(bottom);
  const size_t covered =
      Heap::Charge(static_cast<size_t>(shape.Width()) * 2 * static_cast<size_t>(shape.Height()));
  size_t bytes = Heap::Charge(sizeof(ScreenWindow)) + covered + (keep_contents ? covered : 0);
  if (!header.empty()) bytes += Heap::Charge(header.size() + 1);
  if (ShadowFits(right, bottom)) bytes += Heap::Charge(shape.ShadowBytes());
  return bytes + Heap::Charge(2 * sizeof(void*));  // its place on the window stack
}

bool WindowSystem::PopUpWindow(ScreenWindow* w) {
  if (w == nullptr || w->shown) return false;
  HeapBlock node = HeapBlock::Allocate(platform_.heap, 2 * sizeof(void*));
  if (!node) return false;
  stack_.push_back(StackNode{w, std::move(node)});

  Screen& screen = platform_.screen;
  w->saved_text_window = screen.TextWindow();
  w->saved_shape = screen.GetCursorShape();
  w->saved_col = static_cast<uint8_t>(screen.CursorColumn());
  w->saved_row = static_cast<uint8_t>(screen.CursorRow());
  w->saved_attr = screen.TextAttr();

  screen.HideCursor();
  const FrameChars kept = BorderChars;
  screen.SaveRect(w->Outer(), w->covered.data());
  if (w->shadow) SaveShadowArea(*w);

  screen.SetTextAttr(w->body_attr);
  screen.SetTextWindow(w->Inner());
  BorderChars = w->frame_chars;
  if (w->keep_contents && w->shown_before) {
    screen.RestoreRect(w->Outer(), w->contents.data());
  } else {
    if (w->framed)
      DrawFrame(w->left, w->top, w->right, w->bottom, w->frame_attr, w->header_attr,
                w->header.view());
    if (w->clear_on_show) screen.ClearWindow();
  }
  if (w->shadow) DrawShadow(*w);

  screen.SetTextWindow(w->Inner());
  screen.SetCursorShape(w->own_shape);
  screen.GotoXY(w->own_col, w->own_row);
  w->shown = true;
  w->shown_before = true;
  BorderChars = kept;
  return true;
}

ScreenWindow* WindowSystem::CloseTopWindow() {
  if (stack_.empty()) return nullptr;
  ScreenWindow* w = stack_.back().window;
  Screen& screen = platform_.screen;

  w->own_shape = screen.GetCursorShape();
  if (w->clear_on_show && !w->keep_contents) {
    w->own_col = w->inner_left;
    w->own_row = w->inner_top;
  } else {
    w->own_col = static_cast<uint8_t>(screen.CursorColumn());
    w->own_row = static_cast<uint8_t>(screen.CursorRow());
  }

  screen.HideCursor();
  if (w->keep_contents) screen.SaveRect(w->Outer(), w->contents.data());
  if (w->shadow) RestoreShadowArea(*w);
  QCOLOR_CHECK(w->covered.size() >= Screen::RectBytes(w->Outer()));
  screen.RestoreRect(w->Outer(), w->covered.data());

  screen.SetTextAttr(w->saved_attr);
  screen.SetTextWindow(w->saved_text_window);
  screen.SetCursorShape(w->saved_shape);
  screen.GotoXY(w->saved_col, w->saved_row);

  w->shown = false;
  stack_.pop_back();
  return w;
}

}  // namespace qcolor
