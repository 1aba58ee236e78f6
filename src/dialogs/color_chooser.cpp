#include "dialogs/color_chooser.h"

#include <string>

#include "dialogs/grid_cursor.h"
#include "platform/check.h"
#include "platform/key_codes.h"
#include "services/idle.h"

namespace qcolor {
namespace {

constexpr int kLeft = 5, kTop = 13, kRight = 30, kBottom = 24;
constexpr uint8_t kWindowAttr = 0x0B;  // light cyan on black
constexpr uint8_t kNameAttr = 0x0F;
constexpr std::string_view kTitle = "[ Select Color ]";
constexpr int kInsideWidth = 24;
constexpr int kNameRow = 10;  // window row of the colour names
// Foreground f and background b stand at window row b + 1, column f + 5: screen row
// 14 + b, column 10 + f.
constexpr Rect kGrid{10, 14, 25, 21};
constexpr uint8_t kCell = 0x04;
constexpr uint8_t kCursorCell = 0xDB;

constexpr uint8_t Attr(int fg, int bg) {
  return static_cast<uint8_t>(fg + 16 * bg);
}

// "FOREGROUND on BACKGROUND" centred in the inside width.
std::string NameLine(int fg, int bg) {
  std::string text(ColorNames[fg]);
  text += " on ";
  text += ColorNames[bg];
  const size_t left = (kInsideWidth - text.size()) / 2;
  std::string line(left, ' ');
  line += text;
  line.resize(kInsideWidth, ' ');
  return line;
}

}  // namespace

void SelectColor(Platform& platform, WindowSystem& windows, const KeyReader& read_key,
                 uint8_t& byte, const std::function<void()>& on_change) {
  Screen& screen = platform.screen;
  WindowPtr w = windows.NewWindow(kLeft, kTop, kRight, kBottom, true, true, true, kWindowAttr,
                                  kWindowAttr, kWindowAttr, kTitle);
  if (!w || !windows.PopUpWindow(w.get())) return;  // no room for the window: nothing changes

  GridCursor grid(kGrid, byte % 16, byte / 16);
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg) grid.PutCell(screen, fg, bg, kCell, Attr(fg, bg));

  const uint8_t start = byte;
  uint8_t current = byte;
  uint16_t key = 0;
  do {
    // The grid's row is the background; 8..15 for a blinking colour, whose name is told as
    // the byte holds it and whose cursor shows on the row of its background colour, so
    // nothing is drawn outside the window.  The first move up or down brings the row back
    // into 0..7 and drops the blink bit.
    const int fg = grid.Col(), bg = grid.Row(), row = bg % 8;
    grid.PutCell(screen, fg, row, kCursorCell, current);
    PutInside(screen, *w, kNameRow, 1, NameLine(fg, bg), kNameAttr);
    screen.GotoXY(w->inner_left, w->inner_top + kNameRow - 1);
    const GridInput in = grid.Read(platform, read_key);
    grid.PutCell(screen, fg, row, kCell, Attr(fg, row));

    key = in.key;
    grid.Move(in);
    // Every pass stores and redraws, also for keys that changed nothing.
    current = Attr(grid.Col(), grid.Row());
    byte = current;
    if (on_change) on_change();
  } while (key != keys::kEnter && key != keys::kEsc);

  // The sample is not redrawn here: the menu redraws it when it takes control again.
  if (key == keys::kEsc) byte = start;
  ScreenWindow* closed = windows.CloseTopWindow();
  QCOLOR_CHECK(closed == w.get());
}

}  // namespace qcolor
