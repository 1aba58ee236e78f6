// The grid the colour chooser and the desktop character picker are made of: a block of
// screen cells, a cursor on one of them moved by the arrow keys (wrapping at the edges) or
// by a click, and the mouse buttons read as keys while the dialog waits.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "platform/screen.h"
#include "services/idle.h"
#include "ui/window/window.h"

namespace qcolor {

// Cursor moves that run off one end of a range come back in at the other: one step below
// `low` lands on `high`, one step above `high` lands on `low`.
int16_t WrapInRange(int16_t value, int16_t low, int16_t high);

// One key of a grid dialog.  The wait shows the mouse pointer; the buttons become keys: the
// right one Esc, both together F1 (which the dialogs ignore), the left one Enter when
// pressed on the cursor cell, a move when pressed on another cell of the grid, nothing
// elsewhere.
struct GridInput {
  uint16_t key = 0;
  bool moved = false;    // a left click on another cell of the grid ...
  int col = 0, row = 0;  // ... this one, counted from 0 at the grid's top-left cell
};

class GridCursor {
 public:
  // `cells` is where the grid stands on the screen; the cursor starts at a cell of it.  A
  // row past the grid's last (the colour chooser's blinking colours) shows on the grid's
  // row of the same number modulo its height; the first move up or down brings it back.
  GridCursor(const Rect& cells, int col, int row) : cells_(cells), col_(col), row_(row) {}

  int Col() const { return col_; }
  int Row() const { return row_; }

  // Writes `ch` in `attr` (mapped for the screen) at a cell of the grid.
  void PutCell(Screen& screen, int col, int row, uint8_t ch, uint8_t attr) const;
  // The next key, from `read_key`, with the mouse buttons read as above.
  GridInput Read(Platform& platform, const KeyReader& read_key) const;
  // Follows a click on another cell, then an arrow key, wrapping at the edges.
  void Move(const GridInput& in);

 private:
  Rect cells_;
  int col_, row_;
};

// Writes at a row and column of a grid dialog's window inside, the attribute mapped for the
// screen.  Positions are taken from the window itself, whatever the current text window is.
void PutInside(Screen& screen, const ScreenWindow& w, int row, int col, std::string_view text,
               uint8_t attr);

}  // namespace qcolor
