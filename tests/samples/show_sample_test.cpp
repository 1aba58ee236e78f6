// Which sample the highlighted menu item brings up, and the one saved background that
// gives the sample area back.
#include "samples/show_sample.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/editor_views.h"
#include "scheme/scheme_apply.h"
#include "support/headless_editor.h"

namespace qcolor {
namespace {

using enum ColorSlot;

struct KeyRange {
  uint16_t first, last;
};
struct Group {
  uint16_t opening;
  std::vector<KeyRange> others;
  int row, col;  // where the sample shows a text of its own
  std::string_view mark;
};

const std::vector<Group>& Groups() {
  static const std::vector<Group> groups = {
      {15, {{16, 21}, {90, 90}}, 5, 51, "[ PICK LIST TITLE ]"},
      {22, {{23, 37}}, 5, 47, "[ SAMPLE MESSAGE PICKLIST ]"},
      {38, {{40, 55}, {91, 91}}, 8, 43, "BAR INFO"},
      {56, {{57, 65}}, 5, 51, "[ SAMPLE DIALOG BOX ]"},
      {66, {{67, 72}}, 5, 47, "[ SAMPLE INTERNAL EDITOR ] "},
      {73, {{74, 76}}, 5, 49, "[ SAMPLE MESSAGE BOX ] "},
      {77, {{78, 85}}, 5, 50, "[ SAMPLE HELP WINDOW ]"},
      {92, {{93, 96}}, 5, 43, "VIEWER HEADER LINE"},
      {97, {}, 6, 44, "NEW FILES LISTING"},
      {98, {}, 6, 44, "NEW BULLETINS"},
  };
  return groups;
}

constexpr uint16_t kClearKeys[] = {1, 2, 6, 86, 87, 88};
constexpr uint16_t kInertKeys[] = {0,  3,  4,  5,  7,  8,   9,   10,  11,    12,
                                   13, 14, 39, 89, 99, 100, 101, 200, 0xFFFF};

class ShowSampleTest : public ::testing::Test {
 protected:
  ShowSampleTest() {
    ApplyColorScheme(e);
    // A screen whose every cell differs from its neighbours, so any stray write shows.
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col)
        h.screen().Set(
            row, col,
            Cell{static_cast<uint8_t>(row * 80 + col), static_cast<uint8_t>(row * 7 + col)});
    original = h.screen().Cells();
    heap_before = h.platform.heap.Used();
  }

  void ResetScreen() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col)
        h.screen().Set(row, col, original[static_cast<size_t>((row - 1) * 80 + col - 1)]);
  }
  bool Shows(const Group& g) const {
    return h.Text(g.row, g.col, static_cast<int>(g.mark.size())) == g.mark;
  }
  bool Saved() const { return static_cast<bool>(h.editor.samples.saved_background); }
  const std::vector<Cell>& Cells() { return h.screen().Cells(); }

  test::HeadlessEditor h;
  Editor& e = h.editor;
  std::vector<Cell> original;
  size_t heap_before = 0;
};

TEST_F(ShowSampleTest, EveryKeyOfTheMenu) {
  for (const Group& g : Groups()) {
    SCOPED_TRACE(testing::Message() << "group opened by " << g.opening);
    ShowEditorSample(e, g.opening);
    EXPECT_TRUE(Shows(g));
    EXPECT_TRUE(Saved());
    for (uint16_t key : kInertKeys) {
      ShowEditorSample(e, key);
      EXPECT_TRUE(Shows(g)) << "key " << key;
      EXPECT_TRUE(Saved()) << "key " << key;
    }
    for (uint16_t key : kClearKeys) {
      ShowEditorSample(e, g.opening);
      ShowEditorSample(e, key);
      EXPECT_EQ(Cells(), original) << "key " << key;
      EXPECT_FALSE(Saved()) << "key " << key;
    }
    // The other keys of the group draw over the screen without saving anything.
    for (const KeyRange& r : g.others) {
      for (int key = r.first; key <= r.last; ++key) {
        ShowEditorSample(e, static_cast<uint32_t>(key));
        EXPECT_TRUE(Shows(g)) << "key " << key;
        EXPECT_FALSE(Saved()) << "key " << key;
        ResetScreen();
      }
    }
  }
  EXPECT_EQ(h.platform.heap.Used(), heap_before);
}

TEST_F(ShowSampleTest, OneSaveForTheGroupGivesTheAreaBackExactly) {
  ShowEditorSample(e, 15);
  const size_t with_sample = h.platform.heap.Used();
  EXPECT_EQ(with_sample, heap_before + Heap::Charge(kSampleBackgroundBytes));
  ShowEditorSample(e, 16);
  ShowEditorSample(e, 17);
  EXPECT_EQ(h.platform.heap.Used(), with_sample);
  ShowEditorSample(e, 86);
  EXPECT_EQ(Cells(), original);
  EXPECT_EQ(h.platform.heap.Used(), heap_before);
}

TEST_F(ShowSampleTest, OpeningAgainRestoresBeforeSaving) {
  // Twice in a row is the same as once: the second restores the first save and saves again.
  ShowEditorSample(e, 15);
  const std::vector<Cell> once = Cells();
  ShowEditorSample(e, 15);
  EXPECT_EQ(Cells(), once);
  EXPECT_EQ(h.platform.heap.Used(), heap_before + Heap::Charge(kSampleBackgroundBytes));

  // The first flag window goes before the second is drawn, so a Clear afterwards finds the
  // screen as it was before either.
  ShowEditorSample(e, 97);
  ShowEditorSample(e, 98);
  EXPECT_EQ(h.Text(6, 44, 24), "NEW BULLETINS           ");
  EXPECT_EQ(h.Attr(6, 44), e.scheme[NewBulletinsFlagAttr]);
  ShowEditorSample(e, 1);
  EXPECT_EQ(Cells(), original);
}

TEST_F(ShowSampleTest, AnItemWithoutSampleLeavesTheSampleShown) {
  ShowEditorSample(e, 22);
  ShowEditorSample(e, 23);
  const std::vector<Cell> sample = Cells();
  ShowEditorSample(e, 99);
  EXPECT_EQ(Cells(), sample);
  EXPECT_TRUE(Saved());
}

TEST_F(ShowSampleTest, OnlyTheLowSixteenBitsCount) {
  ShowEditorSample(e, 15);
  const std::vector<Cell> sample = Cells();
  ShowEditorSample(e, 86);
  ShowEditorSample(e, 0x0001000F);
  EXPECT_EQ(Cells(), sample);
  ShowEditorSample(e, 0xFFFF0063);  // 99: nothing
  EXPECT_EQ(Cells(), sample);
  ShowEditorSample(e, 0x80000056);  // 86: give the area back
  EXPECT_EQ(Cells(), original);
}

TEST_F(ShowSampleTest, WithoutMemoryTheOpeningKeyDrawsNothing) {
  h.platform.heap.SetBound(heap_before + kSampleBackgroundBytes - 1);
  ShowEditorSample(e, 15);
  EXPECT_EQ(Cells(), original);
  EXPECT_FALSE(Saved());

  // A later key of the group draws straight onto the screen, and as nothing was saved the
  // next Clear leaves the sample where it is.
  ShowEditorSample(e, 16);
  EXPECT_TRUE(Shows(Groups()[0]));
  h.platform.heap.SetBound(Heap::kDefaultBound);
  ShowEditorSample(e, 86);
  EXPECT_TRUE(Shows(Groups()[0]));
  EXPECT_EQ(h.platform.heap.Used(), heap_before);
}

}  // namespace
}  // namespace qcolor
