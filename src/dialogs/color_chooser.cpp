#include "dialogs/color_chooser.h"

#include <string>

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
constexpr int kGridColumn = 5;
constexpr Rect kGrid{10, 14, 25, 21};
constexpr uint8_t kCell = 0x04;
constexpr uint8_t kCursorCell = 0xDB;

constexpr uint8_t Attr(int fg, int bg) {
  return static_cast<uint8_t>(fg + 16 * bg);
}

// Writes at a row and column of the window's inside, the attribute mapped for the screen.
// Positions are taken from the window itself, whatever the current text window is.
void PutInside(Screen& screen, const ScreenWindow& w, int row, int col, std::string_view text,
               uint8_t attr) {
  screen.WriteString(w.inner_top + row - 1, w.inner_left + col - 1, text,
                     screen.MapAttribute(attr));
}

void PutCell(Screen& screen, const ScreenWindow& w, int fg, int row, uint8_t ch, uint8_t attr) {
  PutInside(screen, w, row + 1, fg + kGridColumn, std::string(1, static_cast<char>(ch)), attr);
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

int16_t WrapInRange(int16_t value, int16_t low, int16_t high) {
  int v = value;
  if (v < low) {
    v = high - (low - v - 1);
    if (v < low) v = high;
  }
  if (v > high) {
    v = low + (v - high - 1);
    if (v > high) v = low;
  }
  return static_cast<int16_t>(v);
}

GridInput ReadGridInput(Platform& platform, const KeyReader& read_key, const Rect& grid,
                        int cursor_col, int cursor_row) {
  Mouse& mouse = platform.mouse;
  mouse.Show();
  GridInput in;
  in.key = read_key();
  mouse.Hide();
  switch (in.key) {
    case keys::kMouseRight:
      in.key = keys::kEsc;
      break;
    case keys::kMouseBoth:
      in.key = keys::kF1;
      break;
    case keys::kMouseLeft: {
      const int col = mouse.LastEventColumn(), row = mouse.LastEventRow();
      if (!grid.Contains(col, row)) break;
      in.col = col - grid.left;
      in.row = row - grid.top;
      if (in.col == cursor_col && in.row == cursor_row) {
        in.key = keys::kEnter;
      } else {
        in.moved = true;
      }
      break;
    }
    default:
      break;
  }
  return in;
}

void SelectColor(Platform& platform, WindowSystem& windows, const KeyReader& read_key,
                 uint8_t& byte, const std::function<void()>& on_change) {
  Screen& screen = platform.screen;
  WindowPtr w = windows.NewWindow(kLeft, kTop, kRight, kBottom, true, true, true, kWindowAttr,
                                  kWindowAttr, kWindowAttr, kTitle);
  if (!w || !windows.PopUpWindow(w.get())) return;  // no room for the window: nothing changes

  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg) PutCell(screen, *w, fg, bg, kCell, Attr(fg, bg));

  const uint8_t start = byte;
  uint8_t current = byte;
  int fg = current % 16;
  // 8..15 for a blinking colour: its name is told as the byte holds it, and its cursor
  // shows on the row of its background colour, so nothing is drawn outside the window.
  // The first move up or down brings the row back into 0..7 and drops the blink bit.
  int bg = current / 16;
  uint16_t key = 0;
  do {
    const int row = bg % 8;
    PutCell(screen, *w, fg, row, kCursorCell, current);
    PutInside(screen, *w, kNameRow, 1, NameLine(fg, bg), kNameAttr);
    screen.GotoXY(w->inner_left, w->inner_top + kNameRow - 1);
    const GridInput in = ReadGridInput(platform, read_key, kGrid, fg, row);
    PutCell(screen, *w, fg, row, kCell, Attr(fg, row));

    key = in.key;
    if (in.moved) {
      fg = in.col;
      bg = in.row;
    }
    switch (key) {
      case keys::kUp:
        bg = WrapInRange(static_cast<int16_t>(bg - 1), 0, 7);
        break;
      case keys::kDown:
        bg = WrapInRange(static_cast<int16_t>(bg + 1), 0, 7);
        break;
      case keys::kLeft:
        fg = WrapInRange(static_cast<int16_t>(fg - 1), 0, 15);
        break;
      case keys::kRight:
        fg = WrapInRange(static_cast<int16_t>(fg + 1), 0, 15);
        break;
      default:
        break;
    }
    // Every pass stores and redraws, also for keys that changed nothing.
    current = Attr(fg, bg);
    byte = current;
    if (on_change) on_change();
  } while (key != keys::kEnter && key != keys::kEsc);

  // The sample is not redrawn here: the menu redraws it when it takes control again.
  if (key == keys::kEsc) byte = start;
  windows.CloseTopWindow();
}

}  // namespace qcolor
