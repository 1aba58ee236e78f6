/*
 * Walks the screen row by row, carrying the last pen from cell to cell so that each change is
 * written relative to it.
 */
#include "platform/terminal/screen_ansi.h"

#include "platform/terminal/glyph_map.h"

namespace qcolor {

std::string ScreenAnsi(const Screen& screen, ColorDepth depth, bool utf8) {
  const GlyphMap glyphs(utf8, "");
  std::string out;
  for (int row = 1; row <= screen.Rows(); ++row) {
    Pen pen;
    // The reset ending each row makes the previous pen stale.
    bool pen_known = false;
    for (int col = 1; col <= screen.Columns(); ++col) {
      const Cell cell = screen.At(row, col);
      const Pen next = PenFor(cell.attr, depth);
      AppendPenChange(pen_known ? &pen : nullptr, next, depth, out);
      pen = next;
      pen_known = true;
      // A hidden character still fills its column.
      out += HidesText(cell.attr, depth) ? std::string(" ") : glyphs[cell.ch].text;
    }
    out += "\x1b[m\n";
  }
  return out;
}

}  // namespace qcolor
