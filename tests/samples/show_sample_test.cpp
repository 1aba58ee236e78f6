// Which sample the highlighted menu item brings up, and the one saved background that
// gives the sample area back.
#include "samples/show_sample.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/editor_views.h"
#include "app/scheme_apply.h"
#include "samples/draw_sample.h"
#include "scheme/menu_items.h"
#include "support/headless_editor.h"

namespace qcolor {
namespace {

using enum ColorSlot;

using K = ItemKey;

struct KeyRange {
  ItemKey first, last;
};
struct Group {
  ItemKey opening;
  std::vector<KeyRange> others;
  int row, col;  // where the sample shows a text of its own
  std::string_view mark;
};

const std::vector<Group>& Groups() {
  static const std::vector<Group> groups = {
      {K::PickLists,
       {{K::PickNormalText, K::PickFirstIcon}, {K::PickHeaderLine, K::PickHeaderLine}},
       5,
       51,
       "[ PICK LIST TITLE ]"},
      {K::MessageList,
       {{K::MsgListWindowFrame, K::MsgListErrorText}},
       5,
       47,
       "[ SAMPLE MESSAGE PICKLIST ]"},
      {K::MessageReader,
       {{K::ReaderHeaderLabels, K::ReaderScrollBar}, {K::ReaderKeywordHits, K::ReaderKeywordHits}},
       8,
       43,
       "BAR INFO"},
      {K::DialogBoxes,
       {{K::DialogWindowFrame, K::DialogCancelButton}},
       5,
       51,
       "[ SAMPLE DIALOG BOX ]"},
      {K::InternalEditor,
       {{K::EditorWindowFrame, K::EditorStatusLine}},
       5,
       47,
       "[ SAMPLE INTERNAL EDITOR ] "},
      {K::MessageBoxes,
       {{K::MsgBoxWindowFrame, K::MsgBoxMessageText}},
       5,
       49,
       "[ SAMPLE MESSAGE BOX ] "},
      {K::HelpWindow, {{K::HelpWindowFrame, K::HelpHighlight3}}, 5, 50, "[ SAMPLE HELP WINDOW ]"},
      {K::TextViewer, {{K::ViewerText, K::ViewerBarIcons}}, 5, 43, "VIEWER HEADER LINE"},
      {K::NewFilesFlag, {}, 6, 44, "NEW FILES LISTING"},
      {K::NewBulletinsFlag, {}, 6, 44, "NEW BULLETINS"},
  };
  return groups;
}

constexpr ItemKey kClearKeys[] = {K::TitleScreen,   K::Menus,         K::Reserved6,
                                  K::OpenColorFile, K::SaveColorFile, K::Quit};
// Items that leave the sample as it is, and keys the menu does not have.
constexpr ItemKey kInertKeys[] = {K::StatusLine,          K::DesktopColor,    K::DesktopCharacter,
                                  K::MenuWindowFrame,     K::MenuWindowTitle, K::MenuNormalItems,
                                  K::MenuSelectionBar,    K::MenuHotLetter,   K::MenuHelpLine,
                                  K::MenuUnavailableItem, K::MenuDropShadow,  K::Separator,
                                  K::WindowShadow,        K::ChiselShade};
constexpr uint32_t kUnknownKeys[] = {0, 39, 101, 200, 0xFFFF};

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
  void Show(ItemKey key) { ShowEditorSample(e, KeyValue(key)); }
  bool Saved() const { return static_cast<bool>(h.editor.samples.saved_background); }
  const std::vector<Cell>& Cells() { return h.screen().Cells(); }

  test::HeadlessEditor h;
  Editor& e = h.editor;
  std::vector<Cell> original;
  size_t heap_before = 0;
};

TEST_F(ShowSampleTest, EveryKeyOfTheMenu) {
  for (const Group& g : Groups()) {
    SCOPED_TRACE(testing::Message() << "group opened by " << KeyValue(g.opening));
    Show(g.opening);
    EXPECT_TRUE(Shows(g));
    EXPECT_TRUE(Saved());
    for (ItemKey key : kInertKeys) {
      Show(key);
      EXPECT_TRUE(Shows(g)) << "key " << KeyValue(key);
      EXPECT_TRUE(Saved()) << "key " << KeyValue(key);
    }
    for (uint32_t key : kUnknownKeys) {
      ShowEditorSample(e, key);
      EXPECT_TRUE(Shows(g)) << "key " << key;
      EXPECT_TRUE(Saved()) << "key " << key;
    }
    for (ItemKey key : kClearKeys) {
      Show(g.opening);
      Show(key);
      EXPECT_EQ(Cells(), original) << "key " << KeyValue(key);
      EXPECT_FALSE(Saved()) << "key " << KeyValue(key);
    }
    // The other keys of the group draw over the screen without saving anything.
    for (const KeyRange& r : g.others) {
      for (uint32_t key = KeyValue(r.first); key <= KeyValue(r.last); ++key) {
        ShowEditorSample(e, key);
        EXPECT_TRUE(Shows(g)) << "key " << key;
        EXPECT_FALSE(Saved()) << "key " << key;
        ResetScreen();
      }
    }
  }
  EXPECT_EQ(h.platform.heap.Used(), heap_before);
}

TEST_F(ShowSampleTest, OneSaveForTheGroupGivesTheAreaBackExactly) {
  Show(K::PickLists);
  const size_t with_sample = h.platform.heap.Used();
  EXPECT_EQ(with_sample, heap_before + Heap::Charge(kSampleBackgroundBytes));
  Show(K::PickNormalText);
  Show(K::PickFrameScrollBar);
  EXPECT_EQ(h.platform.heap.Used(), with_sample);
  Show(K::OpenColorFile);
  EXPECT_EQ(Cells(), original);
  EXPECT_EQ(h.platform.heap.Used(), heap_before);
}

TEST_F(ShowSampleTest, OpeningAgainRestoresBeforeSaving) {
  // Twice in a row is the same as once: the second restores the first save and saves again.
  Show(K::PickLists);
  const std::vector<Cell> once = Cells();
  Show(K::PickLists);
  EXPECT_EQ(Cells(), once);
  EXPECT_EQ(h.platform.heap.Used(), heap_before + Heap::Charge(kSampleBackgroundBytes));

  // The first flag window goes before the second is drawn, so a Clear afterwards finds the
  // screen as it was before either.
  Show(K::NewFilesFlag);
  Show(K::NewBulletinsFlag);
  EXPECT_EQ(h.Text(6, 44, 24), "NEW BULLETINS           ");
  EXPECT_EQ(h.Attr(6, 44), e.scheme[NewBulletinsFlagAttr]);
  Show(K::TitleScreen);
  EXPECT_EQ(Cells(), original);
}

TEST_F(ShowSampleTest, AnItemWithoutSampleLeavesTheSampleShown) {
  Show(K::MessageList);
  Show(K::MsgListWindowFrame);
  const std::vector<Cell> sample = Cells();
  Show(K::WindowShadow);
  EXPECT_EQ(Cells(), sample);
  EXPECT_TRUE(Saved());
}

TEST_F(ShowSampleTest, OnlyTheLowSixteenBitsCount) {
  Show(K::PickLists);
  const std::vector<Cell> sample = Cells();
  Show(K::OpenColorFile);
  ShowEditorSample(e, 0x00010000 | KeyValue(K::PickLists));
  EXPECT_EQ(Cells(), sample);
  ShowEditorSample(e, 0xFFFF0000 | KeyValue(K::WindowShadow));  // nothing
  EXPECT_EQ(Cells(), sample);
  ShowEditorSample(e, 0x80000000 | KeyValue(K::OpenColorFile));  // give the area back
  EXPECT_EQ(Cells(), original);
}

TEST_F(ShowSampleTest, WithoutMemoryTheOpeningKeyDrawsNothing) {
  h.platform.heap.SetBound(heap_before + kSampleBackgroundBytes - 1);
  Show(K::PickLists);
  EXPECT_EQ(Cells(), original);
  EXPECT_FALSE(Saved());

  // A later key of the group draws straight onto the screen, and as nothing was saved the
  // next Clear leaves the sample where it is.
  Show(K::PickNormalText);
  EXPECT_TRUE(Shows(Groups()[0]));
  h.platform.heap.SetBound(Heap::kDefaultBound);
  Show(K::OpenColorFile);
  EXPECT_TRUE(Shows(Groups()[0]));
  EXPECT_EQ(h.platform.heap.Used(), heap_before);
}

TEST_F(ShowSampleTest, TheSameKeyDrawsAgainWhenAColourOrTheAreaChanged) {
  Show(K::MessageList);
  Show(K::MsgListWindowFrame);
  const uint8_t before = h.Attr(5, 43);
  ASSERT_EQ(before, e.scheme[MsgListFrameAttr]);

  // A new colour: the same key draws the sample in it.
  e.scheme[MsgListFrameAttr] = static_cast<uint8_t>(before ^ 0x07);
  Show(K::MsgListWindowFrame);
  EXPECT_EQ(h.Attr(5, 43), e.scheme[MsgListFrameAttr]);

  // Something else drew over the area (a dialog, a message): the same key draws it again.
  h.screen().Set(5, 43, Cell{'X', 0x4F});
  Show(K::MsgListWindowFrame);
  EXPECT_EQ(h.Attr(5, 43), e.scheme[MsgListFrameAttr]);
  EXPECT_NE(h.Text(5, 43, 1), "X");
}

TEST_F(ShowSampleTest, AScreenShownAgainShowsWhatDrawingItWould) {
  // What the screen's sample looks like drawn over the screen as it is now.
  const auto drawn_over = [this](SampleGroup group) {
    Screen expected = h.screen();
    DrawSample(expected, group, SampleColorsOf(e));
    return expected.Cells();
  };
  const std::vector<Cell> list = drawn_over(SampleGroup::MessageList);
  Show(K::MessageList);
  ASSERT_EQ(Cells(), list);
  Show(K::MessageReader);
  Show(K::MessageList);
  EXPECT_EQ(Cells(), list);

  // In a new colour.
  e.scheme[MsgListFrameAttr] = static_cast<uint8_t>(e.scheme[MsgListFrameAttr] ^ 0x07);
  Show(K::MessageReader);
  Show(K::MessageList);
  EXPECT_EQ(h.Attr(5, 43), e.scheme[MsgListFrameAttr]);

  // Over another background: the area given back and changed beneath the sample.
  Show(K::OpenColorFile);
  for (int row = kSampleArea.top; row <= kSampleArea.bottom; ++row)
    h.screen().FillChar(row, kSampleArea.left, kSampleArea.Width(), static_cast<uint8_t>('a' + row),
                        0x1E);
  const std::vector<Cell> over_new = drawn_over(SampleGroup::MessageList);
  Show(K::MessageReader);
  Show(K::MessageList);
  EXPECT_EQ(Cells(), over_new);
}

}  // namespace
}  // namespace qcolor
