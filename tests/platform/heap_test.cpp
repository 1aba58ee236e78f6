#include "platform/heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/heap_string.h"

namespace qcolor {
namespace {

TEST(HeapTest, BlocksAreChargedInWholeParagraphs) {
  struct Case {
    size_t bytes, charged;
  } cases[] = {{0, 8}, {1, 8}, {8, 8}, {9, 16}, {154, 160}};
  for (const Case& c : cases) {
    Heap heap(1024);
    void* block = heap.Allocate(c.bytes);
    ASSERT_NE(block, nullptr) << c.bytes;
    EXPECT_EQ(heap.Used(), c.charged) << c.bytes;
    EXPECT_EQ(heap.FreeBytes(), 1024 - c.charged) << c.bytes;
    EXPECT_EQ(heap.LargestFreeBlock(), heap.FreeBytes());
    heap.Free(block, c.bytes);
    EXPECT_EQ(heap.Used(), 0u) << c.bytes;
    EXPECT_EQ(heap.Blocks(), 0u) << c.bytes;
  }
}

TEST(HeapTest, TheBoundRefusesWhatDoesNotFit) {
  Heap heap(64);
  void* a = heap.Allocate(56);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(heap.Allocate(9), nullptr);  // 16 charged, 8 free
  void* b = heap.Allocate(8);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(heap.FreeBytes(), 0u);
  EXPECT_EQ(heap.Allocate(0), nullptr);

  // Shrinking below what is in use only makes later allocations fail.
  heap.Free(b, 8);
  heap.SetBound(16);
  EXPECT_EQ(heap.FreeBytes(), 0u);
  EXPECT_EQ(heap.Allocate(1), nullptr);
  heap.Free(a, 56);
  EXPECT_EQ(heap.FreeBytes(), 16u);
}

TEST(HeapTest, ASizeNearTheTopOfTheAddressRangeIsRefused) {
  // A size computed from an inverted rectangle wraps around; it must fail, not be
  // charged as a tiny block.
  Heap heap;
  for (size_t bytes : {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 6}) {
    EXPECT_EQ(heap.Allocate(bytes), nullptr) << bytes;
    EXPECT_FALSE(HeapBlock::Allocate(heap, bytes)) << bytes;
  }
  EXPECT_EQ(heap.Used(), 0u);
  EXPECT_EQ(heap.Blocks(), 0u);
}

TEST(HeapTest, HeapBlockGivesItsBytesBackWhereverItEnds) {
  Heap heap(256);
  {
    HeapBlock a = HeapBlock::Allocate(heap, 100);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.size(), 100u);
    EXPECT_EQ(heap.Used(), 104u);

    HeapBlock b = std::move(a);  // the move carries the charge, not a second one
    EXPECT_FALSE(a);
    EXPECT_EQ(heap.Used(), 104u);

    HeapBlock c = HeapBlock::Allocate(heap, 200);  // does not fit beside b
    EXPECT_FALSE(c);
    EXPECT_EQ(c.data(), nullptr);

    c = HeapBlock::Allocate(heap, 10);
    b = std::move(c);  // b's old block is released by the assignment
    EXPECT_EQ(heap.Used(), 16u);
    b.Release();
    EXPECT_EQ(heap.Used(), 0u);
    b = HeapBlock::Allocate(heap, 1);
  }
  EXPECT_EQ(heap.Used(), 0u);
  EXPECT_EQ(heap.Blocks(), 0u);
}

TEST(HeapTest, HeapStringIsChargedAsALengthPrefixedString) {
  Heap heap(64);
  {
    HeapString s = HeapString::Copy(heap, "KELDOR.CLR");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.view(), "KELDOR.CLR");
    EXPECT_EQ(s.size(), 10u);
    EXPECT_EQ(heap.Used(), Heap::Charge(11));
    s.chars()[0] = 'C';
    EXPECT_EQ(s.str(), "CELDOR.CLR");

    HeapString empty = HeapString::Copy(heap, "");
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.empty());

    HeapString too_big = HeapString::Copy(heap, std::string(100, 'x'));
    EXPECT_FALSE(too_big.ok());
    EXPECT_EQ(too_big.view(), "");
    EXPECT_EQ(too_big.chars(), nullptr);
  }
  EXPECT_EQ(heap.Used(), 0u);

  // A length byte holds at most 255 characters; longer texts are cut.
  Heap big;
  HeapString long_text = HeapString::Copy(big, std::string(300, 'y'));
  EXPECT_EQ(long_text.size(), 255u);
  EXPECT_EQ(big.Used(), Heap::Charge(256));
}

// An object made on the heap: built with its arguments, charged as a block of its size,
// and given back (its destructor run) when its owner lets go; nothing is charged when it
// does not fit.
TEST(HeapTest, MadeObjectsAreChargedAndGivenBackByTheirOwner) {
  struct Record {
    Record(int v, int* d) : value(v), destroyed(d) {}
    ~Record() { ++*destroyed; }
    int value;
    int* destroyed;
    char pad[5];
  };
  const size_t charge = Heap::Charge(sizeof(Record));
  Heap heap(charge + Heap::kGranule);
  int destroyed = 0;
  {
    HeapPtr<Record> r = heap.Make<Record>(7, &destroyed);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 7);
    EXPECT_EQ(heap.Used(), charge);
    EXPECT_EQ(heap.Blocks(), 1u);
    EXPECT_EQ(heap.Make<Record>(8, &destroyed), nullptr) << "a second one does not fit";
    EXPECT_EQ(heap.Used(), charge);
    EXPECT_EQ(destroyed, 0) << "a record that was never built is never destroyed";
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(heap.Used(), 0u);
  EXPECT_EQ(heap.Blocks(), 0u);
}

// The test builds check what the heap is told: a block given back with another size than it
// was given, or twice, would throw the free-memory figure off for good.
TEST(HeapDeathTest, AFreeThatDoesNotMatchItsBlockStopsATestBuild) {
#if !defined(QCOLOR_CHECKS)
  GTEST_SKIP() << "built without QCOLOR_CHECKS";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Heap heap;
        heap.Free(heap.Allocate(24), 16);
      },
      "check failed: live->second == bytes");
  EXPECT_DEATH(
      {
        Heap heap;
        void* block = heap.Allocate(8);
        heap.Free(block, 8);
        heap.Free(block, 8);
      },
      "check failed: live != live_sizes_.end\\(\\)");
}

}  // namespace
}  // namespace qcolor
