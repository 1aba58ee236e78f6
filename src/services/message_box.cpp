#include "services/message_box.h"

#include <string>
#include <utility>

#include "app/editor.h"
#include "services/string_helpers.h"

namespace qcolor {
namespace {

// The box is sized for 72 characters a line.  Pieces of a longer message start one blank
// column inside the frame, which leaves them 73 columns up to the right frame; they are cut
// at the last blank within that width, so a piece never overwrites the frame.
constexpr int kLineWidth = 72;
constexpr int16_t kCutWidth = 73;

struct BoxGeometry {
  int lines, left, top, right, bottom;  // the frame; the window is one cell larger
};

BoxGeometry MeasureBox(int length, int screen_rows) {
  BoxGeometry g{};
  g.lines = length / kLineWidth;
  if (g.lines * kLineWidth < length || g.lines == 0) ++g.lines;
  if (length < kLineWidth) {
    g.left = (kLineWidth - length) >> 1;
  } else {
    g.left = 3;
    length = kLineWidth;
  }
  g.top = (screen_rows - g.lines) >> 1;
  g.bottom = g.top + g.lines + 1;
  g.right = g.left + 3 + length;
  return g;
}

void WriteMessage(Screen& screen, std::string_view message, int lines, uint8_t text_attr) {
  std::string remaining(message);
  for (int i = 1; i <= lines; ++i) {
    SplitPieces pieces = SplitText(remaining, kCutWidth);
    // One line is centred in the whole window; the lines of a longer message stand one
    // blank inside the left frame.
    if (lines == 1) {
      screen.WriteCentered(3, pieces.first, text_attr);
    } else {
      screen.WriteWindow(i + 2, 4, pieces.first, text_attr);
    }
    remaining = std::move(pieces.rest);
  }
}

// Shows the box over the screen; null, with nothing drawn, when memory runs out.
WindowPtr ShowBox(Editor& editor, std::string_view message) {
  Platform& p = editor.platform;
  const ColorScheme& s = editor.scheme;
  p.mouse.Hide();
  const BoxGeometry g = MeasureBox(static_cast<int>(message.size()), p.screen.Rows());
  WindowPtr box = editor.windows.NewWindow(g.left - 1, g.top - 1, g.right + 1, g.bottom + 1,
                                           /*framed=*/false, /*clear_on_show=*/true,
                                           /*keep_contents=*/true, s[MsgBoxTextAttr],
                                           s[MsgBoxFrameAttr], s[MsgBoxTitleAttr], "");
  if (!box || !editor.windows.PopUpWindow(box.get())) return WindowPtr(nullptr, {});
  editor.windows.DrawFrame(g.left, g.top, g.right, g.bottom, s[MsgBoxFrameAttr], s[MsgBoxTitleAttr],
                           "");
  WriteMessage(p.screen, message, g.lines, s[MsgBoxTextAttr]);
  return box;
}

}  // namespace

void MessageBox(Editor& editor, std::string_view message, int32_t timeout_ms) {
  message = message.substr(0, kMaxTextLength);
  if (message.empty()) message = kPressAnyKey;
  Beep(editor);  // the box appears when the tone has ended
  WindowPtr box = ShowBox(editor, message);
  WaitKeyOrTimeout(editor, timeout_ms);
  if (box) {
    editor.windows.CloseTopWindow();
    editor.windows.FreeWindow(std::move(box));
  }
}

void WaitKeyOrTimeout(Editor& editor, int32_t timeout_ms) {
  Platform& p = editor.platform;
  const int64_t deadline = timeout_ms > 0 ? p.MonotonicMs() + timeout_ms : -1;
  for (;;) {
    if (p.keyboard.KeyPressed()) {
      p.keyboard.ReadKey();
      return;
    }
    // A click ends the wait once its buttons are released; a button held down (or one
    // whose release never comes) keeps nothing from going on.
    if (p.mouse.Present() && p.mouse.ButtonReady()) {
      p.mouse.ReadButton();
      return;
    }
    if (deadline >= 0 && p.MonotonicMs() >= deadline) return;
    p.WaitForInput(deadline);
  }
}

void Beep(Editor& editor) {
  Platform& p = editor.platform;
  p.SoundOn(150);
  p.Delay(2000);
  p.SoundOff();
}

}  // namespace qcolor
