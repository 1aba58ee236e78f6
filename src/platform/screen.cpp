#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <type_traits>

namespace qcolor {
namespace {

// A saved rectangle is the screen's own rows of cells: character, then attribute.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1);
static_assert(std::has_unique_object_representations_v<Cell>);

// Each screen counts its versions from a base of its own, far from every other screen's,
// so that a row version names the screen as well as the write.
uint64_t NewVersionBase() {
  static std::atomic<uint64_t> screens{0};
  return (screens.fetch_add(1, std::memory_order_relaxed) + 1) << 40;
}

// Every key redraws a sample, a menu item or a dialog: hundreds of cells.  They are stored
// four at a time, as one 64-bit word of four cells, so that writing a cell costs about one
// instruction instead of three or four.
constexpr size_t kWordCells = sizeof(uint64_t) / sizeof(Cell);

uint64_t FourCells(Cell cell) {
  const Cell four[kWordCells] = {cell, cell, cell, cell};
  uint64_t word;
  std::memcpy(&word, four, sizeof word);
  return word;
}

void FillCells(Cell* out, size_t n, Cell cell) {
  const uint64_t word = FourCells(cell);
  for (; n >= kWordCells; n -= kWordCells, out += kWordCells)
    std::memcpy(static_cast<void*>(out), &word, sizeof word);
  std::fill_n(out, n, cell);
}

// Four characters, each widened into a cell of its own with the attribute beside it.
uint64_t WidenFour(const char* text, uint64_t attrs) {
  uint32_t chars;
  std::memcpy(&chars, text, sizeof chars);
  uint64_t word = chars;
  word = (word | word << 16) & 0x0000FFFF0000FFFFu;
  word = (word | word << 8) & 0x00FF00FF00FF00FFu;
  // In memory the character comes first: the low byte of each 16-bit lane on a
  // little-endian machine, the high byte on a big-endian one.
  static_assert(std::endian::native == std::endian::little ||
                std::endian::native == std::endian::big);
  if constexpr (std::endian::native == std::endian::big) word <<= 8;
  return word | attrs;
}

void WriteCells(Cell* out, const char* text, size_t n, uint8_t attr) {
  const uint64_t attrs = FourCells(Cell{0, attr});
  for (; n >= kWordCells; n -= kWordCells, out += kWordCells, text += kWordCells) {
    const uint64_t word = WidenFour(text, attrs);
    std::memcpy(static_cast<void*>(out), &word, sizeof word);
  }
  for (size_t i = 0; i < n; ++i) out[i] = Cell{static_cast<uint8_t>(text[i]), attr};
}

}  // namespace

CursorStyle StyleOf(CursorShape shape) {
  if (shape.start & 0x20 || shape.start > shape.end) return CursorStyle::Hidden;
  if (shape.start == 0) return CursorStyle::Block;
  if (shape.end - shape.start >= 3) return CursorStyle::Fat;
  return CursorStyle::Normal;
}

namespace {

// The monochrome mapping of one attribute, worked out for the tables below.
constexpr uint8_t MapOnMono(uint8_t mode, uint8_t attr) {
  constexpr uint8_t kGrey[16] = {0, 1, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 15, 15};
  int f = kGrey[attr & 0x0F];
  int b = kGrey[(attr >> 4) & 0x07] & 0x07;  // the background has three bits; light grey stays 7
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

// Every window, menu box and field maps its attributes: by table, the black-and-white modes
// (0 and 2) and the monochrome one (7).
constexpr auto kMonoAttributes = [] {
  std::array<std::array<uint8_t, 256>, 2> tables{};
  for (size_t attr = 0; attr < 256; ++attr) {
    tables[0][attr] = MapOnMono(2, static_cast<uint8_t>(attr));
    tables[1][attr] = MapOnMono(kMonoTextMode, static_cast<uint8_t>(attr));
  }
  return tables;
}();

}  // namespace

uint8_t MapAttribute(uint8_t mode, uint8_t attr) {
  if (mode == 0 || mode == 2) return kMonoAttributes[0][attr];
  if (mode == kMonoTextMode) return kMonoAttributes[1][attr];
  return attr;  // a colour mode keeps the attribute as it is
}

Screen::Screen(int columns, int rows) : columns_(columns), rows_(rows) {
  Resize(columns, rows);
}

Screen::Screen(const Screen& other)
    : columns_(other.columns_),
      rows_(other.rows_),
      mode_(other.mode_),
      cells_(other.cells_),
      window_(other.window_),
      text_attr_(other.text_attr_),
      cursor_col_(other.cursor_col_),
      cursor_row_(other.cursor_row_),
      cursor_shape_(other.cursor_shape_) {
  AllWritten();
}

Screen& Screen::operator=(const Screen& other) {
  if (this == &other) return *this;
  columns_ = other.columns_;
  rows_ = other.rows_;
  mode_ = other.mode_;
  cells_ = other.cells_;
  window_ = other.window_;
  text_attr_ = other.text_attr_;
  cursor_col_ = other.cursor_col_;
  cursor_row_ = other.cursor_row_;
  cursor_shape_ = other.cursor_shape_;
  AllWritten();
  return *this;
}

void Screen::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), Cell{});
  ResetTextWindow();
  cursor_col_ = cursor_row_ = 1;
  AllWritten();
}

void Screen::AllWritten() {
  version_ = NewVersionBase();
  row_versions_.assign(static_cast<size_t>(std::max(rows_, 0)), version_);
}

void Screen::WriteString(int row, int col, std::string_view text, uint8_t attr) {
  size_t first, n;
  if (!Run(row, col, static_cast<int>(text.size()), first, n)) return;
  WriteCells(&cells_[first], text.data(), n, attr);
  Written(first, n);
}

void Screen::FillChar(int row, int col, int count, uint8_t ch, uint8_t attr) {
  size_t first, n;
  if (!Run(row, col, count, first, n)) return;
  FillCells(&cells_[first], n, Cell{ch, attr});
  Written(first, n);
}

void Screen::ChangeAttr(int row, int col, int count, uint8_t attr) {
  size_t first, n;
  if (!Run(row, col, count, first, n)) return;
  for (size_t i = 0; i < n; ++i) cells_[first + i].attr = attr;
  Written(first, n);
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
  const size_t i = Index(row, col);
  cells_[i] = cell;
  Written(i, 1);
}

// Rectangles go row by row: the part of a row on the screen in one copy, and blank cells
// for any part off it.
void Screen::SaveRect(const Rect& r, uint8_t* buffer) const {
  const int width = r.Width();
  if (width <= 0) return;
  const int left = std::max(r.left, 1), right = std::min(r.right, columns_);
  for (int row = r.top; row <= r.bottom; ++row) {
    auto* out = reinterpret_cast<Cell*>(buffer);
    buffer += static_cast<size_t>(width) * sizeof(Cell);
    if (row < 1 || row > rows_ || left > right) {
      std::fill_n(out, width, Cell{});
      continue;
    }
    const int before = left - r.left;
    std::fill_n(out, before, Cell{});
    std::memcpy(out + before, &cells_[Index(row, left)],
                (static_cast<size_t>(right) - static_cast<size_t>(left) + 1) * sizeof(Cell));
    std::fill_n(out + before + (right - left + 1), r.right - right, Cell{});
  }
}

void Screen::RestoreRect(const Rect& r, const uint8_t* buffer) {
  const int width = r.Width();
  if (width <= 0) return;
  const int left = std::max(r.left, 1), right = std::min(r.right, columns_);
  for (int row = r.top; row <= r.bottom; ++row) {
    const uint8_t* in =
        buffer + (static_cast<size_t>(left) - static_cast<size_t>(r.left)) * sizeof(Cell);
    buffer += static_cast<size_t>(width) * sizeof(Cell);
    if (row < 1 || row > rows_ || left > right) continue;
    const size_t first = Index(row, left);
    const size_t n = static_cast<size_t>(right) - static_cast<size_t>(left) + 1;
    std::memcpy(&cells_[first], in, n * sizeof(Cell));
    Written(first, n);
  }
}

bool Screen::RectHolds(const Rect& r, const uint8_t* buffer) const {
  const size_t row_bytes = static_cast<size_t>(r.Width()) * sizeof(Cell);
  for (int row = r.top; row <= r.bottom; ++row, buffer += row_bytes)
    if (std::memcmp(&cells_[Index(row, r.left)], buffer, row_bytes) != 0) return false;
  return true;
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
