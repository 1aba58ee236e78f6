#include "platform/zeroed_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace qcolor {
namespace {

struct Entry {
  uint32_t key;
  uint8_t size;
};

TEST(ZeroedTableTest, ReadsAsZerosKeepsWhatIsWrittenAndMovesWhole) {
  ZeroedTable<Entry> table(5000);  // several pages
  ASSERT_TRUE(table);
  ASSERT_EQ(table.size(), 5000u);
  EXPECT_EQ(table[0].key, 0u);
  EXPECT_EQ(table[4999].size, 0u);
  table[4321] = Entry{7, 3};
  ZeroedTable<Entry> moved = std::move(table);
  EXPECT_EQ(moved[4321].key, 7u);
  EXPECT_EQ(moved[4320].key, 0u);
  EXPECT_FALSE(ZeroedTable<Entry>(0));
}

}  // namespace
}  // namespace qcolor
