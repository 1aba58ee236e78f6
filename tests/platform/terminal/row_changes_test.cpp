// The marks of a row against the cells themselves: what changed, where the attribute
// changes and where a cell repeats the one before, for rows of every width the vectors
// cover whole or in part.
#include "platform/terminal/row_changes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qcolor {
namespace {

struct Row {
  std::vector<Cell> cells, shown;
};

// Cells drawn from a few characters and attributes, so that repeats and equal cells are
// common; shown differs from cells in about one cell of three.
Row RandomRow(std::mt19937& random, int count) {
  Row row;
  for (int i = 0; i < count; ++i) {
    const Cell cell{static_cast<uint8_t>("ab  "[random() % 4]), static_cast<uint8_t>(random() % 3)};
    row.cells.push_back(cell);
    row.shown.push_back(random() % 3 == 0 ? Cell{'x', 9} : cell);
  }
  return row;
}

// Every query against the cells: for each cell from on, where the next changed, unchanged,
// break and repeat lie.  Breaks and repeats count only inside runs of changed cells.
void ExpectMarks(const RowChanges& marks, const Row& row, bool full) {
  const int count = static_cast<int>(row.cells.size());
  const auto changed = [&](int c) { return full || !(row.cells[c] == row.shown[c]); };
  const auto next = [count](int from, auto&& holds) {
    while (from < count && !holds(from)) ++from;
    return from;
  };
  for (int from = 0; from <= count; ++from) {
    SCOPED_TRACE(testing::Message() << "width " << count << ", from " << from);
    EXPECT_EQ(marks.NextChanged(from, count), next(from, changed));
    EXPECT_EQ(marks.NextUnchanged(from, count), next(from, [&](int c) { return !changed(c); }));
    if (from == count || !changed(from)) continue;
    const int end = next(from, [&](int c) { return !changed(c); });
    const int after = from + 1;
    EXPECT_EQ(marks.NextBreak(from, end), from == 0 ? 0 : next(from, [&](int c) {
                return c == end || c == 0 || row.cells[c].attr != row.cells[c - 1].attr;
              }));
    EXPECT_EQ(marks.NextRepeat(after, end), std::min(end, next(after, [&](int c) {
                                                       return c >= end ||
                                                              row.cells[c] == row.cells[c - 1];
                                                     })));
    EXPECT_EQ(marks.NextNotRepeat(after, end),
              std::min(end, next(after, [&](int c) {
                         return c >= end || !(row.cells[c] == row.cells[c - 1]);
                       })));
  }
}

TEST(RowChangesTest, TheMarksAreTheCellsOwnAtEveryWidth) {
  std::mt19937 random(7);
  for (const int count : {1, 15, 16, 17, 63, 64, 65, 80, 132, 300}) {
    RowChanges marks(count);
    RowChanges one_by_one(count);
    for (int round = 0; round < 20; ++round) {
      const Row row = RandomRow(random, count);
      for (const bool full : {false, true}) {
        const Cell* shown = full ? nullptr : row.shown.data();
        const bool any = marks.Mark(row.cells.data(), shown, count);
        EXPECT_EQ(any, one_by_one.MarkOneByOne(row.cells.data(), shown, count));
        EXPECT_EQ(any, full || row.cells != row.shown);
        ExpectMarks(marks, row, full);
        ExpectMarks(one_by_one, row, full);
      }
    }
  }
}

TEST(RowChangesTest, ARowAsShownHasNothingMarked) {
  for (const int count : {16, 80}) {
    const std::vector<Cell> cells(static_cast<size_t>(count), Cell{'=', 0x1F});
    RowChanges marks(count);
    EXPECT_FALSE(marks.Mark(cells.data(), cells.data(), count));
    EXPECT_EQ(marks.NextChanged(0, count), count);
  }
}

}  // namespace
}  // namespace qcolor
