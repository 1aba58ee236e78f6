#include "platform/terminal/row_changes.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qcolor {
namespace {

static_assert(sizeof(Cell) == 2 && offsetof(Cell, attr) == 1);

uint16_t CellWord(Cell c) {
  uint16_t word;
  std::memcpy(&word, &c, sizeof word);
  return word;
}

#if defined(__SSE2__)
// Sixteen cells, one bit each, from two vectors of eight whose 16-bit lanes are all ones
// (the cells compared alike) or all zeros: a bit set where they compared alike.
uint64_t CellsAlike(__m128i low, __m128i high) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

__m128i Load(const Cell* cells) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
}

// Which of the sixteen cells from `cells` differ from those shown.
uint64_t ChangedBlock(const Cell* cells, const Cell* shown) {
  return ~CellsAlike(_mm_cmpeq_epi16(Load(cells), Load(shown)),
                     _mm_cmpeq_epi16(Load(cells + 8), Load(shown + 8))) &
         0xFFFF;
}

// Which of the sixteen cells from `cells` have an attribute other than the cell before
// them, and which are the same cell as the one before them; `before` holds the eight cells
// one back from the first.
void CompareBlock(const Cell* cells, __m128i before, uint64_t& breaks, uint64_t& repeats) {
  const __m128i attrs = _mm_set1_epi16(static_cast<short>(0xFF00));
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = Load(cells), high = Load(cells + 8), high_before = Load(cells + 7);
  const __m128i step_low = _mm_xor_si128(low, before);
  const __m128i step_high = _mm_xor_si128(high, high_before);
  breaks = ~CellsAlike(_mm_cmpeq_epi16(_mm_and_si128(step_low, attrs), zero),
                       _mm_cmpeq_epi16(_mm_and_si128(step_high, attrs), zero)) &
           0xFFFF;
  repeats = CellsAlike(_mm_cmpeq_epi16(step_low, zero), _mm_cmpeq_epi16(step_high, zero));
}
#endif

}  // namespace

RowChanges::RowChanges(int columns)
    : changed_(static_cast<size_t>(columns) / 64 + 1),
      breaks_(changed_.size()),
      repeats_(changed_.size()) {}

bool RowChanges::Mark(const Cell* cells, const Cell* shown, int count) {
#if defined(__SSE2__)
  // Sixty-four cells a word, sixteen at a time; the breaks and repeats only where a cell
  // changed, as nothing looks for them elsewhere.
  uint64_t any = 0;
  for (int base = 0; base < count; base += 64) {
    const int stop = std::min(base + 64, count);
    uint64_t changed = 0, breaks = 0, repeats = 0;
    int at = base;
    for (; at + 16 <= stop; at += 16) {
      const uint64_t bits = shown == nullptr ? 0xFFFF : ChangedBlock(cells + at, shown + at);
      if (bits == 0) continue;
      // The first cell has no cell before it (its bits are put right below): a zero lane
      // stands in.
      const __m128i before = at == 0 ? _mm_slli_si128(Load(cells), 2) : Load(cells + at - 1);
      uint64_t block_breaks, block_repeats;
      CompareBlock(cells + at, before, block_breaks, block_repeats);
      changed |= bits << (at - base);
      breaks |= block_breaks << (at - base);
      repeats |= block_repeats << (at - base);
    }
    const auto word = static_cast<size_t>(base) >> 6;
    changed_[word] = changed;
    breaks_[word] = breaks;
    repeats_[word] = repeats;
    any |= changed;
    if (at < stop) any |= MarkCells(cells, shown, at, stop) ? 1 : 0;
  }
  breaks_[0] |= 1;
  repeats_[0] &= ~uint64_t{1};
  return any != 0;
#else
  return MarkOneByOne(cells, shown, count);
#endif
}

bool RowChanges::MarkOneByOne(const Cell* cells, const Cell* shown, int count) {
  const size_t words = static_cast<size_t>(count) / 64 + 1;
  std::fill_n(changed_.begin(), words, 0);
  std::fill_n(breaks_.begin(), words, 0);
  std::fill_n(repeats_.begin(), words, 0);
  const bool any = MarkCells(cells, shown, 0, count);
  breaks_[0] |= 1;
  return any;
}

// Marks cells from..to-1 one by one, within a word whose bits for them are clear; whether
// any of them changed.
bool RowChanges::MarkCells(const Cell* cells, const Cell* shown, int from, int to) {
  bool any = false;
  for (int at = from; at < to; ++at) {
    const auto word = static_cast<size_t>(at) >> 6;
    const uint64_t bit = uint64_t{1} << (at & 63);
    if (shown == nullptr || CellWord(cells[at]) != CellWord(shown[at])) {
      changed_[word] |= bit;
      any = true;
    }
    if (at == 0) continue;
    if (cells[at].attr != cells[at - 1].attr) breaks_[word] |= bit;
    if (CellWord(cells[at]) == CellWord(cells[at - 1])) repeats_[word] |= bit;
  }
  return any;
}

}  // namespace qcolor
