// What bringing a terminal from one frame of the editor's screen to the next costs when
// the changed cells are written plainly, in order (top to bottom, left to right): the UTF-8
// bytes of every changed cell's glyph, the shortest cursor move before each run of changed
// cells, and the shortest colour change (SGR) wherever the colour of the cells written
// changes; and beside it the floor no writer can go under.  The benchmark sets what the
// renderer writes beside both.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/color_palette.h"
#include "platform/terminal/glyph_map.h"

namespace qcolor::bench {

struct FrameBoundCost {
  size_t changed_cells = 0;
  size_t runs = 0;
  size_t glyph_bytes = 0, move_bytes = 0, color_bytes = 0, cursor_bytes = 0;
  size_t floor_bytes = 0;  // the fewest any writer can take (FrameFloor)
  size_t Total() const { return glyph_bytes + move_bytes + color_bytes + cursor_bytes; }
  FrameBoundCost& operator+=(const FrameBoundCost& o);
};

// The length of CSI n and a final byte, the 1 left out as terminals take it by default (a
// move along a row or a column, a repeat).
size_t CsiLength(int n);
// The length of the shortest escape sequence (or control characters) that moves the
// cursor from (from_row, from_col) to (row, col); `from_known` false when the terminal's
// cursor position is not known.
size_t ShortestMove(bool from_known, int from_row, int from_col, int row, int col);
// The length of the shortest SGR sequence that takes the terminal's pen from `from` (null
// when unknown) to `to`.
size_t ShortestPenChange(const Pen* from, const Pen& to, ColorDepth depth);

// Follows the frames of one screen on a UTF-8 terminal of the given colour depth.
class FrameBound {
 public:
  FrameBound(ColorDepth depth, int columns, int rows);
  // The cost of the next frame.  The first frame is taken as drawn from scratch.
  FrameBoundCost Next(const Screen& screen);

 private:
  ColorDepth depth_;
  GlyphMap glyphs_;
  int columns_, rows_;
  std::vector<Cell> shown_;
  bool first_ = true;
  bool pen_known_ = false;
  Pen pen_;
  bool at_known_ = false;
  int at_row_ = 1, at_col_ = 1;
  bool cursor_shown_ = false;
};

}  // namespace qcolor::bench
