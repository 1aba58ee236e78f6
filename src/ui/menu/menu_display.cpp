// Drawing and erasing menu boxes.  A box saves what it covers (and its help row and its
// shadow) when it is drawn and gives it back when it is erased, so the screen under a menu
// comes back exactly.
#include <algorithm>
#include <string>

#include "ui/menu/menu_system.h"

namespace qcolor {

// The mouse pointer is hidden while the menu draws, so it never leaves a stale cell.
class MenuSystem::PointerHidden {
 public:
  explicit PointerHidden(Mouse& mouse) : mouse_(mouse), was_shown_(mouse.Shown()) {
    if (was_shown_) mouse_.Hide();
  }
  ~PointerHidden() {
    if (was_shown_) mouse_.Show();
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  Mouse& mouse_;
  bool was_shown_;
};

namespace {

bool IsEmpty(const Rect& r) {
  return r.right < r.left || r.bottom < r.top;
}

// The attribute a box draws one of its parts in, as the screen shows it.
uint8_t BoxAttr(const Screen& screen, const Submenu& box, MenuColorRole role) {
  return screen.MapAttribute(box.colors[role]);
}

// The highlight never rests on an item that cannot be chosen, if another one can.
void MoveHighlightOffDisabled(Submenu& box) {
  MenuItem* from = box.current_item;
  if (from == nullptr || from->selectable) return;
  for (MenuItem* item = from->next ? from->next : box.first_item; item != from;
       item = item->next ? item->next : box.first_item) {
    if (item->selectable) {
      box.current_item = item;
      return;
    }
  }
}

}  // namespace

void MenuSystem::DrawSubmenu(Submenu* box) {
  if (box == nullptr) return;
  // The corner may have been stored past the screen edge, or the shadow switched on.
  FitToScreen(*box, platform_.screen);
  PointerHidden hidden(platform_.mouse);
  if (!SaveHelpRow(*box) || !DrawBoxWindow(*box)) return;
  MoveHighlightOffDisabled(*box);
  for (MenuItem* item = box->first_item; item != nullptr; item = item->next)
    DrawMenuItem(box, item);
}

bool MenuSystem::SaveHelpRow(Submenu& box) {
  Screen& screen = platform_.screen;
  const int help_row = box.HelpRow(screen.Rows());
  if (help_row == 0) return true;
  const Rect row{1, help_row, screen.Columns(), help_row};
  box.saved_help_row = HeapBlock::Allocate(platform_.heap, Screen::RectBytes(row));
  if (!box.saved_help_row) {
    SetError(menulib::OutOfMemory);
    return false;
  }
  screen.SaveRect(row, box.saved_help_row.data());
  screen.FillChar(help_row, 1, screen.Columns(), ' ', BoxAttr(screen, box, MenuHelpColor));
  return true;
}

bool MenuSystem::DrawBoxWindow(Submenu& box) {
  Screen& screen = platform_.screen;
  Heap& heap = platform_.heap;
  WindowCore& core = box.core;
  const Rect outer = core.Outer();
  const bool empty = IsEmpty(outer);
  core.covered = HeapBlock::Allocate(heap, empty ? 0 : Screen::RectBytes(outer));
  if (!core.covered) {
    SetError(menulib::OutOfMemory);
    return false;
  }
  if (empty) return true;
  screen.SaveRect(outer, core.covered.data());
  for (int row = outer.top; row <= outer.bottom; ++row)
    screen.FillChar(row, outer.left, outer.Width(), ' ', BoxAttr(screen, box, MenuBodyColor));
  if (!box.no_frame && outer.right > outer.left && outer.bottom > outer.top) DrawBoxFrame(box);
  if (!core.shadow) return true;
  core.shadow_area = HeapBlock::Allocate(heap, core.ShadowBytes());
  if (!core.shadow_area) {
    SetError(menulib::OutOfMemory);
    return false;
  }
  windows_.SaveShadowArea(core);
  windows_.DrawShadow(core);
  return true;
}

void MenuSystem::DrawBoxFrame(const Submenu& box) {
  Screen& screen = platform_.screen;
  const Rect outer = box.core.Outer();
  const uint8_t frame_attr = BoxAttr(screen, box, MenuFrameColor);
  // The box's own frame characters stand in for the window module's for this one frame,
  // so the chisel setting applies to menus as to every other frame.
  const FrameChars kept = windows_.BorderChars;
  windows_.BorderChars = box.frame_chars;
  windows_.DrawFrame(outer.left, outer.top, outer.right, outer.bottom, frame_attr, frame_attr, "");
  windows_.BorderChars = kept;
  if (box.header.empty()) return;
  const int width = outer.Width();
  const std::string_view header = box.header.view().substr(0, static_cast<size_t>(width));
  const int column = outer.left + (width - static_cast<int>(header.size())) / 2;
  screen.WriteString(outer.top, column, header, BoxAttr(screen, box, MenuHeaderColor));
}

void MenuSystem::DrawMenuItem(Submenu* box, MenuItem* item) {
  if (box == nullptr || item == nullptr) return;
  Screen& screen = platform_.screen;
  const ItemPlacement place = PlaceItem(*box, *item);
  if (place.row > screen.Rows() || place.column > screen.Columns()) return;

  std::string& shown = item_text_;
  place.Shown(shown);
  if (display_hook_ != nullptr && *display_hook_) shown = (*display_hook_)(shown, item->key);
  // Text that would pass the right edge of the screen is cut there rather than running
  // on to the next row.
  const int room = screen.Columns() - place.column + 1;
  if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<size_t>(room));

  PointerHidden hidden(platform_.mouse);
  const auto color = [&](MenuColorRole role) { return BoxAttr(screen, *box, role); };
  const int row = place.row, column = place.column;

  if (!item->selectable) {
    screen.WriteString(row, column, shown, box->colors[MenuDisabledColor]);
  } else if (item == box->current_item) {
    screen.WriteString(row, column, shown, color(MenuHighlightColor));
    screen.GotoXY(column, row);
    if (const int help_row = box->HelpRow(screen.Rows()); help_row != 0) {
      // The help line is the whole row: the text, cut at the edge or padded with blanks.
      const std::string_view help =
          item->help.view().substr(0, static_cast<size_t>(screen.Columns()));
      const auto length = static_cast<int>(help.size());
      screen.WriteString(help_row, 1, help, color(MenuHelpColor));
      screen.FillChar(help_row, 1 + length, screen.Columns() - length, ' ', color(MenuHelpColor));
    }
  } else if (place.hot == 0 || place.hot > static_cast<int>(shown.size())) {
    screen.WriteString(row, column, shown, color(MenuBodyColor));
  } else {
    const auto hot = static_cast<size_t>(place.hot - 1);
    screen.WriteString(row, column, std::string_view(shown).substr(0, hot), color(MenuBodyColor));
    screen.WriteString(row, column + place.hot - 1, std::string_view(shown).substr(hot, 1),
                       color(MenuHotColor));
    screen.WriteString(row, column + place.hot, std::string_view(shown).substr(hot + 1),
                       color(MenuBodyColor));
  }
}

void MenuSystem::EraseSubmenu(Submenu* box) {
  if (box == nullptr) return;
  Screen& screen = platform_.screen;
  WindowCore& core = box->core;
  PointerHidden hidden(platform_.mouse);
  // A shadow drawn before the shadow option was switched off is still given back.
  if (core.shadow_area) {
    windows_.RestoreShadowArea(core);
    core.shadow_area.Release();
  }
  if (core.covered) {
    if (!IsEmpty(core.Outer())) screen.RestoreRect(core.Outer(), core.covered.data());
    core.covered.Release();
  }
  if (box->saved_help_row) {
    const int help_row = box->HelpRow(screen.Rows());
    screen.RestoreRect({1, help_row, screen.Columns(), help_row}, box->saved_help_row.data());
    box->saved_help_row.Release();
  }
}

void MenuSystem::EraseMenu(Menu* menu, bool reset) {
  if (menu == nullptr) return;
  while (menu->current != nullptr) {
    EraseSubmenu(menu->current);
    Pop(menu);
  }
  menu->active = false;
  if (reset) ResetMenuItems(menu);
}

std::vector<Submenu*> MenuSystem::CloseOpenSubmenus(Menu* menu) {
  std::vector<Submenu*> boxes;
  if (menu == nullptr) return boxes;
  while (menu->current != nullptr) {
    boxes.push_back(menu->current);
    EraseSubmenu(menu->current);
    Pop(menu);
  }
  menu->active = false;
  std::reverse(boxes.begin(), boxes.end());
  return boxes;
}

void MenuSystem::ReopenSubmenus(Menu* menu, const std::vector<Submenu*>& boxes) {
  if (menu == nullptr || boxes.empty() || menu->current != nullptr) return;
  for (Submenu* box : boxes) {
    Push(menu, box);
    DrawSubmenu(box);
    if (MenuErrorCode != 0) break;
  }
  if (MenuErrorCode == 0) CallHighlight(menu->current->current_item);
  menu->active = true;
}

void MenuSystem::RedrawMenu(Menu* menu) {
  Screen& screen = platform_.screen;
  const CursorShape shape = screen.GetCursorShape();
  const int column = screen.CursorColumn(), row = screen.CursorRow();
  ReopenSubmenus(menu, CloseOpenSubmenus(menu));
  screen.SetCursorShape(shape);
  screen.GotoXY(column, row);
}

}  // namespace qcolor
