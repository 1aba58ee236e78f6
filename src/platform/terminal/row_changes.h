// Which cells of a row changed, where its attribute changes and where a cell repeats the
// one before it, as bits: one bit a cell, sixteen cells marked by a handful of vector
// instructions where the machine has SSE2.  Runs of changed cells, the places inside them
// where the pen may change and the repeats worth writing as such are then found by
// counting zero bits instead of by comparing cell after cell.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace qcolor {

class RowChanges {
 public:
  // For rows of up to `columns` cells.
  explicit RowChanges(int columns);

  // Marks cells 0..count-1 of `cells`: changed where the cell differs from `shown` (every
  // cell when `shown` is null); and, wherever a cell changed, an attribute break where its
  // attribute differs from the cell's before it (always at cell 0) and a repeat where it
  // is the cell before it.  Whether any cell changed.
  bool Mark(const Cell* cells, const Cell* shown, int count);
  // The same, cell by cell: what Mark does where vectors are not at hand.
  bool MarkOneByOne(const Cell* cells, const Cell* shown, int count);

  // The first changed cell from `from` on, or `limit` when there is none before it.
  int NextChanged(int from, int limit) const { return NextBit(changed_, from, limit, 0); }
  // The first unchanged cell from `from` on, or `limit`.
  int NextUnchanged(int from, int limit) const { return NextBit(changed_, from, limit, ~0ULL); }
  // The first attribute break from `from` on, or `limit`.
  int NextBreak(int from, int limit) const { return NextBit(breaks_, from, limit, 0); }
  // The first repeat from `from` on, or `limit`.
  int NextRepeat(int from, int limit) const { return NextBit(repeats_, from, limit, 0); }
  // The first cell from `from` on that does not repeat the one before it, or `limit`.
  int NextNotRepeat(int from, int limit) const { return NextBit(repeats_, from, limit, ~0ULL); }

 private:
  // The first bit from `from` on that is set in `words` XOR `flip` (a word of all zeros or
  // all ones), or `limit`.
  static int NextBit(const std::vector<uint64_t>& words, int from, int limit, uint64_t flip) {
    if (from >= limit) return limit;
    size_t w = static_cast<size_t>(from) >> 6;
    uint64_t bits = (words[w] ^ flip) & (~0ULL << (from & 63));
    const size_t last = static_cast<size_t>(limit - 1) >> 6;
    while (bits == 0) {
      if (++w > last) return limit;
      bits = words[w] ^ flip;
    }
    const int at = static_cast<int>(w * 64) + std::countr_zero(bits);
    return at < limit ? at : limit;
  }
  bool MarkCells(const Cell* cells, const Cell* shown, int from, int to);

  std::vector<uint64_t> changed_, breaks_, repeats_;
};

}  // namespace qcolor
