// The shortest way to move a terminal's cursor from one cell to another, found by the
// length of each way before anything is written: the absolute address (CUP), along the
// row (CHA, CUF, CUB, backspaces, carriage return), down by line feeds or CUD, up by CUU,
// or back to the row's start first.  Line feeds move straight down because the terminal
// runs without output processing.  Rows and columns count from 1.
//
// A frame weighs a move for every run of changed cells it writes, so the ways along a row,
// which every move but the absolute address ends with, are worked out once for every pair
// of columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qcolor {

// Where the cursor is: row 0 when unknown (then only the absolute address serves).
struct CursorAt {
  int row = 0, col = 0;
};

class CursorMoves {
 public:
  // For a terminal of `columns` columns (at most 999).
  explicit CursorMoves(int columns);

  // The length in bytes of the shortest move from `from` to (row, col); 0 when already
  // there.
  size_t Length(CursorAt from, int row, int col) const;
  // Writes that move at `out`; the end of what it wrote.
  char* Write(char* out, CursorAt from, int row, int col) const;
  // The longest move Write writes.
  static constexpr size_t kMaxBytes = 16;

 private:
  enum class Way : uint8_t;
  struct Plan;
  Plan Best(CursorAt from, int row, int col) const;
  // The shortest way along a row from column `from` to column `to`: its kind in the high
  // four bits, its length in the low four.
  uint8_t Along(int from, int to) const {
    return along_[static_cast<size_t>(from) * stride_ + static_cast<size_t>(to)];
  }

  size_t stride_;
  std::vector<uint8_t> along_;
};

}  // namespace qcolor
