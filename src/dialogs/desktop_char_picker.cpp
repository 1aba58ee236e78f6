#include "dialogs/desktop_char_picker.h"

#include <string>

#include "dialogs/grid_cursor.h"
#include "platform/check.h"
#include "platform/key_codes.h"

namespace qcolor {
namespace {

constexpr int kLeft = 5, kTop = 8, kRight = 41, kBottom = 20;
constexpr uint8_t kWindowAttr = 0x0B;
constexpr std::string_view kTitle = "[ Pick DeskTop Character ]";
constexpr uint8_t kGridAttr = 0x07;
constexpr uint8_t kCursorAttr = 0x1F;
constexpr int kColumns = 32;
// Character c stands at window row c / 32 + 2, column c % 32 + 2: screen rows 10 to 17,
// columns 7 to 38.
constexpr int kGridOffset = 2;
constexpr Rect kGrid{7, 10, 38, 17};
constexpr int kSampleRow = 11;
constexpr std::string_view kSampleLabel = "SAMPLE : ";
constexpr int kSampleColumn = 11;
constexpr int kSampleLength = 23;

uint8_t CharAt(int col, int row) {
  return static_cast<uint8_t>(col + kColumns * row);
}

}  // namespace

void PickDesktopChar(Platform& platform, WindowSystem& windows, const KeyReader& read_key,
                     uint8_t& ch, uint8_t sample_attr, const std::function<void()>& on_change) {
  Screen& screen = platform.screen;
  WindowPtr w = windows.NewWindow(kLeft, kTop, kRight, kBottom, true, true, true, kWindowAttr,
                                  kWindowAttr, kWindowAttr, kTitle);
  if (!w || !windows.PopUpWindow(w.get())) return;  // no room for the window: nothing changes

  for (int row = 0; row < 8; ++row) {
    std::string line;
    for (int col = 0; col < kColumns; ++col) line += static_cast<char>(CharAt(col, row));
    PutInside(screen, *w, row + kGridOffset, kGridOffset, line, kGridAttr);
  }

  const uint8_t start = ch;
  GridCursor grid(kGrid, ch % kColumns, ch / kColumns);
  uint16_t key = 0;
  do {
    const int col = grid.Col(), row = grid.Row();
    ch = CharAt(col, row);
    if (on_change) on_change();
    PutInside(screen, *w, kSampleRow, kGridOffset, kSampleLabel, kGridAttr);
    PutInside(screen, *w, kSampleRow, kSampleColumn,
              std::string(kSampleLength, static_cast<char>(ch)), sample_attr);
    grid.PutCell(screen, col, row, ch, kCursorAttr);
    screen.GotoXY(w->inner_left + col + kGridOffset - 1, w->inner_top + row + kGridOffset - 1);
    const GridInput in = grid.Read(platform, read_key);
    grid.PutCell(screen, col, row, ch, kGridAttr);

    key = in.key;
    grid.Move(in);
  } while (key != keys::kEnter && key != keys::kEsc);

  // Enter keeps the character the last pass stored.
  if (key == keys::kEsc) ch = start;
  ScreenWindow* closed = windows.CloseTopWindow();
  QCOLOR_CHECK(closed == w.get());
}

}  // namespace qcolor
