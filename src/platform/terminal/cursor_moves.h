// The shortest way to move a terminal's cursor from one cell to another, found by the
// length of each way before anything is written: the absolute address (CUP), along the
// row (CHA, CUF, CUB, backspaces, carriage return), down by line feeds or CUD, up by CUU,
// or back to the row's start first.  Line feeds move straight down because the terminal
// runs without output processing.  Rows and columns count from 1.
//
// A frame weighs a move for every run of changed cells it writes, so the ways along a row,
// which every move but the absolute address ends with, are kept for every pair of columns
// once worked out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/zeroed_pages.h"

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
  size_t Length(CursorAt from, int row, int col) const {
    if (from.row == row) return Along(from.col, col).size;
    return BetweenRowsLength(from, row, col);
  }
  // Writes that move at `out`; the end of what it wrote.
  char* Write(char* out, CursorAt from, int row, int col) const {
    if (from.row == row) return WriteAlong(out, Along(from.col, col));
    return WriteBetweenRows(out, from, row, col);
  }
  // The longest move Write writes.
  static constexpr size_t kMaxBytes = 16;

 private:
  enum class Way : uint8_t;
  struct Plan;
  // A way along a row, spelled out: at most seven bytes, so that it is copied as one word.
  struct alignas(8) AlongMove {
    std::array<char, 7> bytes{};
    uint8_t size = 0;
  };
  // The table of ways along a row is kept for terminals up to this wide (half a megabyte
  // at most), each way worked out when first asked; a wider terminal works each out every
  // time.
  static constexpr int kMostTableColumns = 255;
  // A way not worked out yet is all zero bytes, so that the table (ZeroedTable) is touched
  // only where a way is asked for; a way of no bytes (from a column to itself) carries a 1
  // in its unused bytes to tell it apart.
  static bool NotYet(const AlongMove& move) {
    uint64_t word;
    std::memcpy(&word, &move, sizeof word);
    return word == 0;
  }

  static AlongMove MakeAlong(int from, int to);
  Plan Best(CursorAt from, int row, int col) const;
  // The moves to another row (or from an unknown place).
  size_t BetweenRowsLength(CursorAt from, int row, int col) const;
  char* WriteBetweenRows(char* out, CursorAt from, int row, int col) const;
  // The whole entry is copied, as one word; only its size counts.
  static char* WriteAlong(char* out, const AlongMove& move) {
    std::memcpy(out, &move, sizeof move);
    return out + move.size;
  }
  // The shortest way along a row from column `from` to column `to`.
  AlongMove Along(int from, int to) const {
    if (!along_) return MakeAlong(from, to);
    AlongMove& move = along_[static_cast<size_t>(from) * stride_ + static_cast<size_t>(to)];
    if (NotYet(move)) move = MakeAlong(from, to);
    return move;
  }

  size_t stride_ = 0;
  ZeroedTable<AlongMove> along_;
};

}  // namespace qcolor
