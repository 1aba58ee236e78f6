#include "support/frame_bound.h"

#include <algorithm>
#include <string>

#include "support/frame_floor.h"

namespace qcolor::bench {
namespace {

size_t Digits(int n) {
  return std::to_string(n).size();
}

size_t CursorAddressLength(int row, int col) {
  size_t n = 3;  // ESC [ H
  if (row != 1 || col != 1) n += Digits(row);
  if (col != 1) n += 1 + Digits(col);
  return n;
}

size_t HorizontalMove(int from, int to) {
  if (from == to) return 0;
  size_t best = CsiLength(to);  // column absolute
  if (to > from) return std::min(best, CsiLength(to - from));
  best = std::min({best, CsiLength(from - to), static_cast<size_t>(from - to)});  // back, BS
  return std::min(best, to == 1 ? size_t{1} : 1 + CsiLength(to - 1));             // CR, CR forward
}

std::string ColorParam(int color, bool background, ColorDepth depth) {
  if (color < 0) return background ? "49" : "39";
  const int base = background ? 40 : 30;
  switch (depth) {
    case ColorDepth::Mono:
      return {};
    case ColorDepth::Ansi8:
      return std::to_string(base + AnsiColor(color));
    case ColorDepth::Ansi16:
      return std::to_string((color >= 8 ? base + 60 : base) + AnsiColor(color));
    case ColorDepth::Palette256:
      return (background ? "48;5;" : "38;5;") + std::to_string(Nearest256(VgaColor(color)));
    case ColorDepth::TrueColor: {
      const Rgb c = VgaColor(color);
      return (background ? "48;2;" : "38;2;") + std::to_string(c.r) + ';' + std::to_string(c.g) +
             ';' + std::to_string(c.b);
    }
  }
  return {};
}

// The SGR parameters that set the fields of `to` that differ from `from` (every field that
// is not the terminal's default when `from` is null).
std::vector<std::string> PenParams(const Pen* from, const Pen& to, ColorDepth depth) {
  const Pen plain;
  const Pen& base = from != nullptr ? *from : plain;
  std::vector<std::string> p;
  auto flag = [&](bool was, bool is, const char* on, const char* off) {
    if (was != is) p.emplace_back(is ? on : off);
  };
  flag(base.bold, to.bold, "1", "22");
  flag(base.underline, to.underline, "4", "24");
  flag(base.blink, to.blink, "5", "25");
  flag(base.reverse, to.reverse, "7", "27");
  if (base.fg != to.fg) p.push_back(ColorParam(to.fg, false, depth));
  if (base.bg != to.bg) p.push_back(ColorParam(to.bg, true, depth));
  return p;
}

size_t SgrLength(const std::vector<std::string>& params) {
  size_t n = 3;  // ESC [ m
  for (const std::string& s : params) n += s.size();
  return n + (params.empty() ? 0 : params.size() - 1);
}

}  // namespace

size_t CsiLength(int n) {
  return 3 + (n == 1 ? 0 : Digits(n));
}

FrameBoundCost& FrameBoundCost::operator+=(const FrameBoundCost& o) {
  changed_cells += o.changed_cells;
  runs += o.runs;
  glyph_bytes += o.glyph_bytes;
  move_bytes += o.move_bytes;
  color_bytes += o.color_bytes;
  cursor_bytes += o.cursor_bytes;
  floor_bytes += o.floor_bytes;
  return *this;
}

size_t ShortestMove(bool from_known, int from_row, int from_col, int row, int col) {
  size_t best = CursorAddressLength(row, col);
  if (!from_known) return best;
  if (from_row == row) return std::min(best, HorizontalMove(from_col, col));
  // Along the column first (line feeds keep the column in raw mode, CUD, CUU or the row
  // absolute), then along the row; or to the row's start first.
  const int down = row - from_row;
  size_t vertical = std::min(CsiLength(std::abs(down)), CsiLength(row));
  if (down > 0) vertical = std::min(vertical, static_cast<size_t>(down));
  best = std::min(best, vertical + HorizontalMove(from_col, col));
  return std::min(best, 1 + vertical + HorizontalMove(1, col));
}

size_t ShortestPenChange(const Pen* from, const Pen& to, ColorDepth depth) {
  if (from != nullptr && *from == to) return 0;
  // From the default pen after a reset (ESC [ ; ... m, the 0 left out), or step by step.
  const std::vector<std::string> fresh = PenParams(nullptr, to, depth);
  size_t best = SgrLength(fresh) + (fresh.empty() ? 0 : 1);
  if (from == nullptr) return best;
  return std::min(best, SgrLength(PenParams(from, to, depth)));
}

FrameBound::FrameBound(ColorDepth depth, int columns, int rows)
    : depth_(depth),
      glyphs_(true, ""),
      columns_(columns),
      rows_(rows),
      shown_(static_cast<size_t>(columns * rows)) {}

FrameBoundCost FrameBound::Next(const Screen& screen) {
  FrameBoundCost cost;
  const std::vector<Cell>& cells = screen.Cells();
  const bool cursor_shown = StyleOf(screen.GetCursorShape()) != CursorStyle::Hidden;
  if (!first_) {
    FloorStart start;
    if (cursor_shown_) start.cursor = CellPlace{at_row_, at_col_};
    FloorEnd end;
    if (cursor_shown) end.cursor = CellPlace{screen.CursorRow(), screen.CursorColumn()};
    cost.floor_bytes = FrameFloor(shown_, cells, columns_, rows_, glyphs_, depth_, start, end);
  }
  for (int row = 1; row <= rows_; ++row) {
    bool in_run = false;
    for (int col = 1; col <= columns_; ++col) {
      const size_t i = static_cast<size_t>((row - 1) * columns_ + col - 1);
      if (!first_ && cells[i] == shown_[i]) {
        in_run = false;
        continue;
      }
      if (!in_run) {
        ++cost.runs;
        cost.move_bytes += ShortestMove(at_known_, at_row_, at_col_, row, col);
        in_run = true;
      }
      ++cost.changed_cells;
      const Pen pen = PenFor(cells[i].attr, depth_);
      cost.color_bytes += ShortestPenChange(pen_known_ ? &pen_ : nullptr, pen, depth_);
      pen_ = pen;
      pen_known_ = true;
      cost.glyph_bytes += glyphs_[cells[i].ch].text.size();
      shown_[i] = cells[i];
      at_known_ = true;
      at_row_ = row;
      at_col_ = std::min(col + 1, columns_);  // the last column keeps the cursor
    }
  }
  first_ = false;
  if (cursor_shown) {
    cost.cursor_bytes +=
        ShortestMove(at_known_, at_row_, at_col_, screen.CursorRow(), screen.CursorColumn());
    at_known_ = true;
    at_row_ = screen.CursorRow();
    at_col_ = screen.CursorColumn();
  }
  if (cursor_shown != cursor_shown_) cost.cursor_bytes += 6;  // ESC [ ? 2 5 h or l
  cursor_shown_ = cursor_shown;
  return cost;
}

}  // namespace qcolor::bench
