#include "support/frame_floor.h"

#include <algorithm>
#include <cstdint>

#include "support/frame_bound.h"
#include "support/least_assignment.h"
#include "support/order_floor.h"

namespace qcolor::bench {
namespace {

struct Stretch {
  int row, start, end;  // columns from 1, end not included
  Pen pen;
};

// The fewest glyph bytes for the cells from `from` to `to` (columns from 1, `to` not
// included) of a row.
size_t GlyphFloor(const Cell* row, int from, int to, const GlyphMap& glyphs) {
  size_t bytes = 0;
  for (int c = from; c < to;) {
    const std::string& text = glyphs[row[c - 1].ch].text;
    int same = 1;
    while (c + same < to && glyphs[row[c + same - 1].ch].text == text) ++same;
    if (text.size() != 1) {
      bytes += text.size() * static_cast<size_t>(same);
    } else if (c == 1 || glyphs[row[c - 2].ch].text != text) {
      // A repeat that begins further left also wrote the cell to the left, so it showed
      // the same character.
      bytes += std::min(static_cast<size_t>(same), CsiLength(same));
    }
    c += same;
  }
  return bytes;
}

std::vector<Stretch> Stretches(const std::vector<Cell>& shown, const std::vector<Cell>& next,
                               int columns, int rows, ColorDepth depth) {
  std::vector<Stretch> stretches;
  for (int row = 1; row <= rows; ++row) {
    const size_t base = static_cast<size_t>((row - 1) * columns);
    for (int col = 1; col <= columns; ++col) {
      const size_t i = base + static_cast<size_t>(col - 1);
      if (next[i] == shown[i]) continue;
      const Pen pen = PenFor(next[i].attr, depth);
      if (!stretches.empty() && stretches.back().row == row && stretches.back().end == col &&
          stretches.back().pen == pen) {
        ++stretches.back().end;
      } else {
        stretches.push_back({row, col, col + 1, pen});
      }
    }
  }
  return stretches;
}

// The fewest bytes that take the cursor from `from` (anywhere when unknown) to (row, col):
// a move, or a move to a cell further left on that row and the cells from there to (row,
// col) written over as they show, in the colour the terminal has (`pen`; any when null).
// (Writing them in another colour costs two colour changes, longer than any move on a
// screen of fewer than 100 rows and columns; on a bigger one the colour is not asked.)
int64_t Reach(const std::optional<CellPlace>& from, int row, int col, const Cell* cells,
              const GlyphMap& glyphs, const Pen* pen, ColorDepth depth, bool any_colour) {
  if (!from) return 0;
  auto move = [&](int to) {
    return static_cast<int64_t>(ShortestMove(true, from->row, from->col, row, to));
  };
  int64_t best = move(col);
  for (int p = col - 1; p >= 1; --p) {
    if (pen != nullptr && !any_colour && !(PenFor(cells[p - 1].attr, depth) == *pen)) break;
    const auto over = static_cast<int64_t>(GlyphFloor(cells, p, col, glyphs));
    if (over >= best) break;
    best = std::min(best, move(p) + over);
  }
  return best;
}

}  // namespace

size_t FrameFloor(const std::vector<Cell>& shown, const std::vector<Cell>& next, int columns,
                  int rows, const GlyphMap& glyphs, ColorDepth depth, const FloorStart& start,
                  const FloorEnd& end) {
  const std::vector<Stretch> stretches = Stretches(shown, next, columns, rows, depth);
  size_t bytes = start.cursor.has_value() != end.cursor.has_value() ? 6 : 0;  // ESC [ ? 2 5 h/l
  const Cell* cells = next.data();
  auto row_cells = [&](int row) { return cells + static_cast<ptrdiff_t>((row - 1) * columns); };
  for (const Stretch& s : stretches) bytes += GlyphFloor(row_cells(s.row), s.start, s.end, glyphs);
  if (stretches.empty())
    return bytes + (start.cursor && end.cursor
                        ? ShortestMove(true, start.cursor->row, start.cursor->col, end.cursor->row,
                                       end.cursor->col)
                        : 0);

  // The steps: from the cursor's place (node 0) or a stretch's end to a stretch's start
  // or the cursor's place at the end, each a move and a change to the colour of the
  // stretch it comes to.  The terminal may have the colour of the first stretch already.
  const int nodes = static_cast<int>(stretches.size()) + 1;
  const auto side = static_cast<size_t>(nodes);
  std::vector<int64_t> cost(side * side, kNoEdge);
  std::vector<int> colour(side, -1);
  std::vector<Pen> colours;
  const bool any_colour = columns >= 100 || rows >= 100;
  for (size_t i = 0; i < side; ++i) {
    std::optional<CellPlace> from = start.cursor;
    const Stretch* before = i == 0 ? nullptr : &stretches[i - 1];
    if (before != nullptr) {
      from = CellPlace{before->row, std::min(before->end, columns)};
      const auto known = std::find(colours.begin(), colours.end(), before->pen);
      colour[i] = static_cast<int>(known - colours.begin());
      if (known == colours.end()) colours.push_back(before->pen);
    }
    const Pen* pen = before != nullptr ? &before->pen : nullptr;
    for (size_t j = 1; j < side; ++j) {
      const Stretch& after = stretches[j - 1];
      if (&after == before) continue;
      cost[i * side + j] =
          Reach(from, after.row, after.start, row_cells(after.row), glyphs, pen, depth,
                any_colour) +
          (pen != nullptr ? static_cast<int64_t>(ShortestPenChange(pen, after.pen, depth)) : 0);
    }
    if (i != 0)
      cost[i * side] = end.cursor
                           ? Reach(from, end.cursor->row, end.cursor->col,
                                   row_cells(end.cursor->row), glyphs, pen, depth, any_colour)
                           : 0;
  }
  return bytes + static_cast<size_t>(OrderFloor(cost, nodes, colour));
}

}  // namespace qcolor::bench
