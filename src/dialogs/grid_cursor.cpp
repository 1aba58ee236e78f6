#include "dialogs/grid_cursor.h"

#include <string>

#include "platform/key_codes.h"

namespace qcolor {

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

void GridCursor::PutCell(Screen& screen, int col, int row, uint8_t ch, uint8_t attr) const {
  screen.WriteString(cells_.top + row, cells_.left + col, std::string(1, static_cast<char>(ch)),
                     screen.MapAttribute(attr));
}

GridInput GridCursor::Read(Platform& platform, const KeyReader& read_key) const {
  const Rect& grid = cells_;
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
      if (in.col == col_ && in.row == row_ % grid.Height()) {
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

void GridCursor::Move(const GridInput& in) {
  if (in.moved) {
    col_ = in.col;
    row_ = in.row;
  }
  const auto last_col = static_cast<int16_t>(cells_.Width() - 1);
  const auto last_row = static_cast<int16_t>(cells_.Height() - 1);
  switch (in.key) {
    case keys::kUp:
      row_ = WrapInRange(static_cast<int16_t>(row_ - 1), 0, last_row);
      break;
    case keys::kDown:
      row_ = WrapInRange(static_cast<int16_t>(row_ + 1), 0, last_row);
      break;
    case keys::kLeft:
      col_ = WrapInRange(static_cast<int16_t>(col_ - 1), 0, last_col);
      break;
    case keys::kRight:
      col_ = WrapInRange(static_cast<int16_t>(col_ + 1), 0, last_col);
      break;
    default:
      break;
  }
}

void PutInside(Screen& screen, const ScreenWindow& w, int row, int col, std::string_view text,
               uint8_t attr) {
  screen.WriteString(w.inner_top + row - 1, w.inner_left + col - 1, text,
                     screen.MapAttribute(attr));
}

}  // namespace qcolor
