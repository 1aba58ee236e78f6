// The PC text screen, held in memory: a grid of cells (a code page 437 character and an
// attribute byte), the current text window and attribute, and the hardware cursor.  All
// drawing of the program goes here; the console presents it on the terminal when the
// program waits.  Rows and columns count from 1 at the top-left corner.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qcolor {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A rectangle of screen cells, 1-based and inclusive.
struct Rect {
  int left = 1, top = 1, right = 1, bottom = 1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Contains(int col, int row) const {
    return col >= left && col <= right && row >= top && row <= bottom;
  }
  bool operator==(const Rect&) const = default;
};

// Cursor shape as scan lines of an 8-line character cell; a start line with bit 5 set
// hides the cursor.
struct CursorShape {
  uint8_t start = 6, end = 7;
  bool operator==(const CursorShape&) const = default;
};
inline constexpr CursorShape kNormalCursor{6, 7};
inline constexpr CursorShape kFatCursor{3, 7};
inline constexpr CursorShape kBlockCursor{0, 7};
inline constexpr CursorShape kHiddenCursor{0x20, 0};

enum class CursorStyle { Hidden, Normal, Fat, Block };
CursorStyle StyleOf(CursorShape shape);

// Video modes the program can meet: 3 is the 80-column colour text mode, 7 the monochrome
// one, 2 the 80-column black-and-white mode of a colour adapter.
inline constexpr uint8_t kColorTextMode = 3;
inline constexpr uint8_t kMonoTextMode = 7;

// The attribute mapping for monochrome screens: on a colour mode the attribute comes back
// unchanged.
uint8_t MapAttribute(uint8_t mode, uint8_t attr);

class Screen {
 public:
  explicit Screen(int columns = 80, int rows = 25);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  uint8_t VideoMode() const { return mode_; }
  void SetVideoMode(uint8_t mode) { mode_ = mode; }
  uint8_t MapAttribute(uint8_t attr) const { return qcolor::MapAttribute(mode_, attr); }

  // --- Absolute writes.  Text runs on across row ends, as in video memory, and stops at
  // the end of the screen; nothing before row 1 or column 1 is written.
  void WriteString(int row, int col, std::string_view text, uint8_t attr);
  void FillChar(int row, int col, int count, uint8_t ch, uint8_t attr);
  void ChangeAttr(int row, int col, int count, uint8_t attr);
  std::string ReadChars(int row, int col, int count) const;
  std::string ReadAttrs(int row, int col, int count) const;
  Cell At(int row, int col) const;
  void Set(int row, int col, Cell cell);

  // --- Rectangles.  A buffer holds Width x Height cells, two bytes each (character, then
  // attribute), row by row.
  static size_t RectBytes(const Rect& r) {
    const int bytes = r.Width() * r.Height() * 2;
    return static_cast<size_t>(bytes);
  }
  void SaveRect(const Rect& r, uint8_t* buffer) const;
  void RestoreRect(const Rect& r, const uint8_t* buffer);
  // Whether the rectangle, which lies on the screen, holds what the buffer holds.
  bool RectHolds(const Rect& r, const uint8_t* buffer) const;

  // --- Text window and current attribute.
  const Rect& TextWindow() const { return window_; }
  void SetTextWindow(const Rect& r) { window_ = r; }
  void ResetTextWindow() { window_ = {1, 1, columns_, rows_}; }
  uint8_t TextAttr() const { return text_attr_; }
  void SetTextAttr(uint8_t attr) { text_attr_ = attr; }
  // Blanks the text window in the current attribute and homes the cursor in it.
  void ClearWindow();
  // Writes at a row and column of the text window (from 1), the attribute mapped.
  void WriteWindow(int row, int col, std::string_view text, uint8_t attr);
  // Writes centred on a row of the text window, the attribute as given.
  void WriteCentered(int row, std::string_view text, uint8_t attr);

  // --- Cursor.  Positions are absolute.
  void GotoXY(int col, int row);
  int CursorColumn() const { return cursor_col_; }
  int CursorRow() const { return cursor_row_; }
  CursorShape GetCursorShape() const { return cursor_shape_; }
  void SetCursorShape(CursorShape shape) { cursor_shape_ = shape; }
  void HideCursor() { cursor_shape_ = kHiddenCursor; }

  // --- For the console.
  const std::vector<Cell>& Cells() const { return cells_; }
  // Changes whenever a cell changes, so a console can tell that nothing needs presenting.
  uint64_t Version() const { return version_; }
  // The version at the last write to a row (1-based): a console that remembers it passes
  // over every row not written since it last looked.  No two screens, copies included,
  // ever share a version, so a row version also tells which screen it belongs to.
  uint64_t RowVersion(int row) const { return row_versions_[static_cast<size_t>(row - 1)]; }
  // A new size empties the screen (the console picks the size once, at start-up).
  void Resize(int columns, int rows);

  Screen(const Screen& other);
  Screen& operator=(const Screen& other);
  Screen(Screen&&) = default;
  Screen& operator=(Screen&&) = default;
  ~Screen() = default;

 private:
  size_t Index(int row, int col) const {
    const int index = (row - 1) * columns_ + (col - 1);
    return static_cast<size_t>(index);
  }
  // Clamps a linear run starting at (row, col) to the screen; returns the first index and
  // the number of cells that lie on the screen.
  bool Run(int row, int col, int count, size_t& first, size_t& n) const {
    if (count <= 0 || row < 1 || col < 1 || row > rows_ || col > columns_) return false;
    first = Index(row, col);
    n = std::min(static_cast<size_t>(count), cells_.size() - first);
    return true;
  }
  // Notes a write to the cells first .. first + n - 1, which may run over several rows.
  void Written(size_t first, size_t n) {
    ++version_;
    const size_t columns = static_cast<size_t>(columns_);
    const size_t last_row = (first + n - 1) / columns;
    for (size_t row = first / columns; row <= last_row; ++row) row_versions_[row] = version_;
  }
  // Every row written, under versions no other screen has had.
  void AllWritten();

  int columns_, rows_;
  uint8_t mode_ = kColorTextMode;
  std::vector<Cell> cells_;
  Rect window_;
  uint8_t text_attr_ = 0x07;
  int cursor_col_ = 1, cursor_row_ = 1;
  CursorShape cursor_shape_ = kNormalCursor;
  uint64_t version_ = 0;
  std::vector<uint64_t> row_versions_;
};

}  // namespace qcolor
