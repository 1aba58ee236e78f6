// The list module under the colour file picker: entries on the bounded heap, reached by
// number, shown through the pick list.
#include "dialogs/pick_entry_list.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless_editor.h"
#include "ui/pick/pick_script.h"

namespace qcolor {
namespace {

constexpr PickColorSet kColors{0x31, 0x3F, 0x3E, 0x1F, 0x31, 0x34, 0x31};

TEST(PickEntryList, EntriesByNumberInTheOrderAdded) {
  test::HeadlessEditor h;
  PickEntryListPtr list = NewPickEntryList(h.platform.heap, "T", kColors);
  for (const char* name : {"C.CLR", "A.CLR", "B.CLR"})
    ASSERT_TRUE(AddPickEntry(*list, std::string("line ") + name, name));
  EXPECT_EQ(list->count, 3);
  EXPECT_EQ(PickEntryName(*list, 1), "C.CLR");
  EXPECT_EQ(PickEntryName(*list, 3), "B.CLR");
  EXPECT_EQ(PickEntryText(*list, 2), "line A.CLR");
  EXPECT_EQ(PickEntryName(*list, 0), "");
  EXPECT_EQ(PickEntryName(*list, 4), "");
  // The linked list runs the same way as the numbers.
  EXPECT_EQ(list->head->name.view(), "C.CLR");
  EXPECT_EQ(list->head->next->next, list->tail);
  EXPECT_EQ(list->tail->prev->number, 2);
}

TEST(PickEntryList, AddFailsWhenMemoryRunsShortAndKeepsNothing) {
  test::HeadlessEditor h;
  Heap& heap = h.platform.heap;
  PickEntryListPtr list = NewPickEntryList(heap, "T", kColors);
  const size_t level = heap.Used();
  // The two texts take one 8-byte granule each ("DISPLAY" and "N" with their length bytes).
  const size_t texts = 16;
  struct Case {
    size_t free_after_texts;
    bool added;
  };
  for (const Case c : {Case{0, false}, Case{22, false}, Case{sizeof(PickEntry) - 1, false},
                       Case{sizeof(PickEntry), true}}) {
    SCOPED_TRACE(c.free_after_texts);
    heap.SetBound(heap.Used() + texts + c.free_after_texts);
    const uint16_t before = list->count;
    const size_t used = heap.Used();
    EXPECT_EQ(AddPickEntry(*list, "DISPLAY", "N"), c.added);
    EXPECT_EQ(list->count, before + (c.added ? 1 : 0));
    if (!c.added) {
      EXPECT_EQ(heap.Used(), used);
    }
  }
  heap.SetBound(Heap::kDefaultBound);
  list.reset();
  EXPECT_EQ(heap.Used(), level);
}

// Entry 32767 has the number the quit result also has: picking it must still pick it.
TEST(PickEntryList, TheEntryNumbered0x7FFFCanBePicked) {
  test::HeadlessEditor h(25, 16 << 20);
  test::PickScript script(h);
  h.editor.pick.key_hook = script.Reader();
  const size_t level = h.platform.heap.Used();
  PickEntryListPtr list = NewPickEntryList(h.platform.heap, "T", kColors);
  for (int i = 1; i <= 0x7FFF; ++i)
    ASSERT_TRUE(AddPickEntry(*list, std::to_string(i), "N" + std::to_string(i)));

  script.Keys({keys::kEnd, keys::kEnter});
  uint16_t result = 0, choice = 1;
  EXPECT_TRUE(ShowPickEntryList(h.editor.pick, 10, 10, 10, *list, false, result, choice));
  EXPECT_EQ(choice, 0x7FFF);
  EXPECT_EQ(PickEntryName(*list, choice), "N32767");

  script.Keys({keys::kEsc});
  EXPECT_FALSE(ShowPickEntryList(h.editor.pick, 10, 10, 10, *list, false, result, choice));
  EXPECT_EQ(result, kPickEntryQuit);
  list.reset();
  EXPECT_EQ(h.platform.heap.Used(), level);
}

TEST(PickEntryList, AnEmptyListShowsNothing) {
  test::HeadlessEditor h;
  PickEntryListPtr list = NewPickEntryList(h.platform.heap, "T", kColors);
  const std::vector<Cell> before = h.screen().Cells();
  uint16_t result = 0, choice = 1;
  EXPECT_FALSE(ShowPickEntryList(h.editor.pick, 10, 10, 10, *list, false, result, choice));
  EXPECT_EQ(result, kPickEntryQuit);
  EXPECT_EQ(h.screen().Cells(), before);
  EXPECT_EQ(h.editor.windows.ShownCount(), 0u);
}

}  // namespace
}  // namespace qcolor
