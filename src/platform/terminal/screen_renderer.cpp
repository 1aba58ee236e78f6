#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace qcolor {
namespace {

// The cell under the mouse pointer: (cell AND screen mask) XOR cursor mask, the cell word
// holding the character in its low byte and the attribute in its high byte.
Cell UnderPointer(Cell c, const PointerOverlay& p) {
  const auto word = static_cast<uint16_t>(((c.attr << 8 | c.ch) & p.screen_mask) ^ p.cursor_mask);
  return Cell{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

std::string Csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

std::string CursorAddress(int row, int col) {
  std::string s = "\x1b[";
  if (row != 1 || col != 1) s += std::to_string(row);
  if (col != 1) s += ';' + std::to_string(col);
  s += 'H';
  return s;
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

// Rows of cells are compared as bytes.
static_assert(std::has_unique_object_representations_v<Cell>);

// Only short runs are worth writing over; the search stays cheap.
constexpr int kMaxOverwrite = 8;

}  // namespace

ScreenRenderer::ScreenRenderer(const RenderCaps& caps, int columns, int rows)
    : caps_(caps),
      glyphs_(caps.utf8, caps.acsc),
      columns_(columns),
      rows_(rows),
      target_(static_cast<size_t>(columns * rows)),
      shown_(target_.size()) {
  for (size_t attr = 0; attr < pens_.size(); ++attr)
    pens_[attr] = PenFor(static_cast<uint8_t>(attr), caps_.depth);
}

void ScreenRenderer::SetFrame(const Screen& screen, const PointerOverlay& pointer) {
  const std::vector<Cell>& cells = screen.Cells();
  if (screen.Columns() == columns_ && screen.Rows() == rows_) {
    // The usual case, once a key: the frame is the screen, copied in one piece.
    std::copy(cells.begin(), cells.end(), target_.begin());
  } else {
    for (int row = 1; row <= rows_; ++row) {
      for (int col = 1; col <= columns_; ++col) {
        const bool on_screen = row <= screen.Rows() && col <= screen.Columns();
        target_[Index(row, col)] =
            on_screen ? cells[static_cast<size_t>((row - 1) * screen.Columns() + col - 1)] : Cell{};
      }
    }
  }
  if (pointer.shown && pointer.col >= 1 && pointer.col <= columns_ && pointer.row >= 1 &&
      pointer.row <= rows_) {
    Cell& c = target_[Index(pointer.row, pointer.col)];
    c = UnderPointer(c, pointer);
  }
  cursor_col_ = screen.CursorColumn();
  cursor_row_ = screen.CursorRow();
  cursor_style_ = StyleOf(screen.GetCursorShape());
  if (cursor_col_ < 1 || cursor_col_ > columns_ || cursor_row_ < 1 || cursor_row_ > rows_)
    cursor_style_ = CursorStyle::Hidden;  // a cursor off the screen is not seen
}

void ScreenRenderer::Invalidate() {
  shown_valid_ = false;
  pen_known_ = false;
  acs_known_ = false;
  at_row_ = 0;
  shown_style_.reset();
}

void ScreenRenderer::Flush(std::string& out) {
  const bool full = !shown_valid_;
  if (full) {
    SetAcs(false, out);
    out += "\x1b[m";  // the cleared screen takes the terminal's own colours
    pen_known_ = false;
    out += caps_.clear;
    at_row_ = 0;
  }
  for (int row = 1; row <= rows_; ++row) {
    // Most frames change a few rows: a row that is as shown is passed over whole.
    const size_t start = Index(row, 1);
    if (!full && std::memcmp(&target_[start], &shown_[start], RowBytes()) == 0) continue;
    for (int col = 1; col <= columns_; ++col) {
      const size_t i = Index(row, col);
      if (!full && target_[i] == shown_[i]) continue;
      if (row == rows_ && col == columns_ && !caps_.last_cell_writable) continue;
      WriteCell(row, col, out);
    }
  }
  shown_valid_ = true;
  PlaceCursor(out);
}

const Glyph& ScreenRenderer::GlyphOf(Cell cell) const {
  return glyphs_[HidesText(cell.attr, caps_.depth) ? uint8_t{' '} : cell.ch];
}

void ScreenRenderer::WriteCell(int row, int col, std::string& out) {
  const Cell cell = target_[Index(row, col)];
  const Glyph& glyph = GlyphOf(cell);
  MoveTo(row, col, out);
  SetPen(pens_[cell.attr], out);
  SetAcs(glyph.acs, out);
  out += glyph.text;
  shown_[Index(row, col)] = cell;
  // After the last column terminals differ (wrap pending, wrapped, or stuck), so the
  // position is taken as unknown.
  if (col == columns_) {
    at_row_ = 0;
  } else {
    at_col_ = col + 1;
  }
}

void ScreenRenderer::MoveTo(int row, int col, std::string& out) {
  if (at_row_ == row && at_col_ == col) return;
  std::string best = CursorAddress(row, col);
  if (at_row_ == row) {
    KeepShorter(best, HorizontalMove(row, at_col_, col));
  } else if (at_row_ != 0) {
    // Down by line feeds (no output processing in raw mode, so the column stays) or
    // up and down by CUU/CUD, then along the row; or to the row's start first.
    const int down = row - at_row_;
    std::string vertical =
        down > 0 ? (down <= 3 ? std::string(static_cast<size_t>(down), '\n') : Csi(down, 'B'))
                 : Csi(-down, 'A');
    KeepShorter(best, vertical + HorizontalMove(row, at_col_, col));
    if (down > 0 && down <= 3)
      KeepShorter(
          best, "\r" + std::string(static_cast<size_t>(down), '\n') + HorizontalMove(row, 1, col));
  }
  out += best;
  at_row_ = row;
  at_col_ = col;
}

std::string ScreenRenderer::HorizontalMove(int row, int from, int to) const {
  if (from == to) return {};
  std::string best = Csi(to, 'G');
  if (to > from) {
    KeepShorter(best, Csi(to - from, 'C'));
    if (auto over = Overwrite(row, from, to)) KeepShorter(best, *over);
  } else {
    KeepShorter(best, Csi(from - to, 'D'));
    if (from - to <= 3) KeepShorter(best, std::string(static_cast<size_t>(from - to), '\b'));
    if (to == 1) {
      KeepShorter(best, "\r");
    } else {
      std::string from_start = "\r" + Csi(to - 1, 'C');
      if (auto over = Overwrite(row, 1, to)) KeepShorter(from_start, "\r" + *over);
      KeepShorter(best, from_start);
    }
  }
  return best;
}

std::optional<std::string> ScreenRenderer::Overwrite(int row, int from, int to) const {
  if (!pen_known_ || to - from > kMaxOverwrite) return std::nullopt;
  std::string bytes;
  for (int col = from; col < to; ++col) {
    const Cell cell = shown_[Index(row, col)];
    const Glyph& glyph = GlyphOf(cell);
    if (!acs_known_ || glyph.acs != acs_on_ || !(pens_[cell.attr] == pen_)) return std::nullopt;
    bytes += glyph.text;
  }
  return bytes;
}

void ScreenRenderer::SetPen(const Pen& pen, std::string& out) {
  if (pen_known_ && pen == pen_) return;
  AppendPenChange(pen_known_ ? &pen_ : nullptr, pen, caps_.depth, out);
  pen_ = pen;
  pen_known_ = true;
}

void ScreenRenderer::SetAcs(bool on, std::string& out) {
  if (acs_known_ && on == acs_on_) return;
  out += on ? caps_.smacs : caps_.rmacs;
  acs_on_ = on;
  acs_known_ = true;
}

void ScreenRenderer::PlaceCursor(std::string& out) {
  if (cursor_style_ == CursorStyle::Hidden) {
    if (shown_style_ != CursorStyle::Hidden) out += caps_.hide_cursor;
    shown_style_ = CursorStyle::Hidden;
    return;
  }
  MoveTo(cursor_row_, cursor_col_, out);
  if (shown_style_ == cursor_style_) return;
  if (!shown_style_ || *shown_style_ == CursorStyle::Hidden) out += caps_.show_cursor;
  const std::string& shape = caps_.cursor_shapes[static_cast<size_t>(cursor_style_)];
  out += shape;
  cursor_shaped_ = cursor_shaped_ || !shape.empty();
  shown_style_ = cursor_style_;
}

}  // namespace qcolor
