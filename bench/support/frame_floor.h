// The fewest bytes that any writer can bring a terminal from one frame to the next in,
// certain to be no more than the least: a floor to hold a writer's bytes against.
//
// The terms are the renderer's own: characters printed and repeated, the cursor moved and
// the colour changed (nothing erased, inserted or scrolled), every cell exactly as the
// screen has it (a blank in its own colours too), a character as its UTF-8 glyph, only a
// one-byte character repeated (REP), and a stretch of changed cells in one colour written
// in one go.  The floor is the
// sum of
//   - the glyphs: each run of one repeated one-byte character at least the shorter of
//     writing it out and one REP (nothing where it may go on a repeat from its left), every
//     other glyph its UTF-8 bytes;
//   - the moves and colour changes between the stretches, the least over every order
//     (OrderFloor): from the cursor's place (anywhere where it was hidden) through every
//     stretch to the cursor's place at the end, each step the shortest move there (cursor
//     address, along a row or a column, carriage return, line feed, backspace), or a move
//     to a cell left of it and the unchanged cells from there written over, and a change
//     to the stretch's colour;
//   - showing or hiding the cursor.
// The terminal's colour at the start is whatever suits the first stretch best: a writer
// may have left any colour at the end of the frame before.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/color_palette.h"
#include "platform/terminal/glyph_map.h"

namespace qcolor::bench {

struct CellPlace {
  int row = 1, col = 1;
};

struct FloorStart {
  std::optional<CellPlace> cursor;  // where the cursor is shown, if it is
};

struct FloorEnd {
  std::optional<CellPlace> cursor;  // where the cursor is shown, if it is
};

// `shown` and `next` hold columns * rows cells, row by row.
size_t FrameFloor(const std::vector<Cell>& shown, const std::vector<Cell>& next, int columns,
                  int rows, const GlyphMap& glyphs, ColorDepth depth, const FloorStart& start,
                  const FloorEnd& end);

}  // namespace qcolor::bench
