#include "platform/screen.h"

#include <algorithm>

namespace qcolor {

CursorStyle StyleOf(CursorShape shape) {
  if (shape.start & 0x20 || shape.start > shape.end) return CursorStyle::Hidden;
  if (shape.start == 0) return CursorStyle::Block;
  if (shape.end - shape.start >= 3) return CursorStyle::Fat;
  return CursorStyle::Normal;
}

uint8_t MapAttribute(uint8_t mode, uint8_t attr) {
  static constexpr uint8_t kGrey[16] = {0, 1, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 15, 15};
  int f = attr & 0x0F;
  int b = (attr >> 4) & 0x07;
  if (mode == 0 || mode == 2 || mode == 7) {
    f = kGrey[f];
    b = kGrey[b] & 0x07;  // the background has three bits; light grey stays 7
  }
  if (mode == 7 && (f != 0 || b != 0)) {
    if (f == 0 || b == 7) {
      f = 0;
      b = 7;
    } else if (b != 0) {
      b = 0;
    }
  }
  if (attr & 0x80) b |= 0x08;
  return static_cast<uint8_t>(b * 16 + f);
}

Screen::Screen(int columns, int rows) : columns_(columns), rows_(rows) {
  Resize(columns, rows);
}

void Screen::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), Cell{});
  ResetTextWindow();
  cursor_col_ = cursor_row_ = 1;
  ++version_;
}

bool Screen::Run(int row, int col, int count, size_t& first, size_t& n) const {
  if (count <= 0 || row < 1 || col < 1 || row > rows_ || col > columns_) return false;
  first = Index(row, col);
  n = std::min(static_cast<size_t>(count), cells_.size() - first);
  return true;
}

void Screen::WriteString(int row, int col, std::string_view text, uint8_t attr) {
  size_t first, n;
  if (!Run(row, col, static_cast<int>(text.size()), first, n)) return;
  for (size_t i = 0; i < n; ++i) cells_[first + i] = Cell{static_cast<uint8_t>(text[i]), attr};
  ++version_;
}

void Screen::FillChar(int row, int col, int count, uint8_t ch, uint8_t attr) {
  size_t first, n;
  if (!Run(row, col, count, first, n)) return;
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(first), n, Cell{ch, attr});
  ++version_;
}

void Screen::ChangeAttr(int row, int col, int count, uint8_t attr) {
  size_t first, n;
  if (!Run(row, col, count, first, n)) return;
  for (size_t i = 0; i < n; ++i) cells_[first + i].attr = attr;
  ++version_;
}

std::string Screen::ReadChars(int row, int col, int count) const {
  std::string s;
  size_t first, n;
  if (!Run(row, col, count, first, n)) return s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(cells_[first + i].ch);
  return s;
}

std::string Screen::ReadAttrs(int row, int col, int count) const {
  std::string s;
  size_t first, n;
  if (!Run(row, col, count, first, n)) return s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(cells_[first + i].attr);
  return s;
}

Cell Screen::At(int row, int col) const {
  if (row < 1 || col < 1 || row > rows_ || col > columns_) return Cell{};
  return cells_[Index(row, col)];
}

void Screen::Set(int row, int col, Cell cell) {
  if (row < 1 || col < 1 || row > rows_ || col > columns_) return;
  cells_[Index(row, col)] = cell;
  ++version_;
}

void Screen::SaveRect(const Rect& r, uint8_t* buffer) const {
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int col = r.left; col <= r.right; ++col) {
      const Cell c = At(row, col);
      *buffer++ = c.ch;
      *buffer++ = c.attr;
    }
  }
}

void Screen::RestoreRect(const Rect& r, const uint8_t* buffer) {
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int col = r.left; col <= r.right; ++col) {
      Set(row, col, Cell{buffer[0], buffer[1]});
      buffer += 2;
    }
  }
}

void Screen::ClearWindow() {
  for (int row = window_.top; row <= window_.bottom; ++row)
    FillChar(row, window_.left, window_.Width(), ' ', text_attr_);
  GotoXY(window_.left, window_.top);
}

void Screen::WriteWindow(int row, int col, std::string_view text, uint8_t attr) {
  WriteString(window_.top + row - 1, window_.left + col - 1, text, MapAttribute(attr));
}

void Screen::WriteCentered(int row, std::string_view text, uint8_t attr) {
  // With 0-based window edges l and r the text starts at (l + r + 1) div 2 - len div 2,
  // counted from 0.
  const int l = window_.left - 1, r = window_.right - 1;
  const int col0 = (l + r + 1) / 2 - static_cast<int>(text.size()) / 2;
  WriteString(window_.top + row - 1, col0 + 1, text, attr);
}

void Screen::GotoXY(int col, int row) {
  cursor_col_ = std::clamp(col, 1, columns_);
  cursor_row_ = std::clamp(row, 1, rows_);
}

}  // namespace qcolor
