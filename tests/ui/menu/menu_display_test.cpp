// Drawing and erasing menu boxes: frames through the window module (chisel included),
// headers, item colours, shadows, help rows, and the screen given back exactly.
#include <gtest/gtest.h>

#include "ui/menu/menu_test_support.h"

namespace qcolor::test {
namespace {

constexpr FrameChars kDouble{0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA};

class MenuDisplayTest : public ::testing::Test {
 protected:
  explicit MenuDisplayTest(uint8_t mode = kColorTextMode) : bench(25, mode) {
    // A desktop to draw over, so that what comes back can be seen.
    bench.screen().FillChar(1, 1, 80 * 25, 0xB1, 0x10);
  }
  void TearDown() override {
    bench.menus.DisposeMenu(menu);
    EXPECT_EQ(bench.platform.heap.Used(), 0u);
  }

  // A framed vertical box at 10,3: "Alpha" (hot A), "Beta" (hot t), "Gamma" (unavailable).
  Submenu* BuildBox(uint8_t help_row = 0, const FrameChars& frame = kDouble) {
    menu = bench.menus.NewMenu({}, {});
    Submenu* box = bench.menus.AddSubmenu(10, 3, help_row, VerticalMenu, frame, kColors, "Hdr");
    bench.menus.AddMenuItem("Alpha", 1, 1, 1, "About alpha");
    bench.menus.AddMenuItem("Beta", 2, 3, 2, "");
    bench.menus.AddMenuItem("Gamma", 3, 1, 3, "About gamma");
    bench.menus.EndSubmenu();
    bench.menus.ResetMenuItems(menu.get());
    bench.menus.DisableMenuItem(menu.get(), 3);
    return box;
  }
  std::vector<Cell> Cells() const { return bench.platform.screen.Cells(); }

 public:
  MenuBench bench;
  MenuPtr menu;
};

TEST_F(MenuDisplayTest, DrawsABoxWithItsOwnFrameAndGivesTheScreenBack) {
  for (const bool chisel : {false, true}) {
    SCOPED_TRACE(chisel ? "chiselled" : "flat");
    const std::vector<Cell> before = Cells();
    bench.windows.ChiselEnabled = chisel;
    Submenu* box = BuildBox();
    bench.menus.SetMenuWindowOptions(menu.get(), false, true, false);
    bench.menus.DrawSubmenu(box);
    ASSERT_EQ(bench.menus.MenuErrorCode, 0);

    // 9 columns (10..18) by 5 rows (3..7): the frame in the box's own characters, the
    // header centred in its colour.
    EXPECT_EQ(bench.Text(3, 10, 9), "\xC9\xCD\xCDHdr\xCD\xCD\xBB");
    EXPECT_EQ(bench.Text(7, 10, 9), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(bench.Attr(3, 10), 0x31);
    EXPECT_EQ(bench.Attr(3, 13), 0x0F);
    EXPECT_EQ(bench.Attr(3, 18), chisel ? 0x30 : 0x31);
    EXPECT_EQ(bench.Attr(5, 18), chisel ? 0x30 : 0x31);
    EXPECT_EQ(bench.Attr(7, 10), 0x31);
    EXPECT_EQ(bench.Attr(7, 11), chisel ? 0x30 : 0x31);
    EXPECT_EQ(bench.windows.BorderChars, kSingle) << "the window module keeps its own frame";

    // Items: a blank, the text, padded to the inner width of 7.
    EXPECT_EQ(bench.Text(4, 10, 9), "\xBA Alpha \xBA");
    EXPECT_EQ(bench.Text(5, 11, 7), " Beta  ");
    EXPECT_EQ(bench.Text(6, 11, 7), " Gamma ");
    EXPECT_EQ(bench.Attr(4, 11), 0x1E);  // highlighted
    EXPECT_EQ(bench.Attr(4, 17), 0x1E);
    EXPECT_EQ(bench.Attr(5, 13), 0x13);  // normal
    EXPECT_EQ(bench.Attr(5, 14), 0x1B);  // the hot letter t
    EXPECT_EQ(bench.Attr(5, 15), 0x13);
    EXPECT_EQ(bench.Attr(6, 12), 0x08);  // unavailable
    EXPECT_EQ(bench.screen().CursorColumn(), 11);
    EXPECT_EQ(bench.screen().CursorRow(), 4);

    // The shadow darkens two columns at the right and the row below, keeping the text.
    const struct {
      int row, col;
      uint8_t attr;
    } shade[] = {{3, 19, 0x10}, {4, 19, 0x07}, {7, 20, 0x07}, {8, 11, 0x10},
                 {8, 12, 0x07}, {8, 20, 0x07}, {8, 21, 0x10}, {4, 21, 0x10}};
    for (const auto& s : shade) {
      EXPECT_EQ(bench.Attr(s.row, s.col), s.attr) << s.row << "," << s.col;
      EXPECT_EQ(bench.screen().At(s.row, s.col).ch, 0xB1);
    }

    bench.menus.EraseSubmenu(box);
    EXPECT_EQ(Cells(), before);
    bench.menus.DisposeMenu(menu);
  }
}

class MonochromeMenuTest : public MenuDisplayTest {
 protected:
  MonochromeMenuTest() : MenuDisplayTest(kMonoTextMode) {}
};

TEST_F(MonochromeMenuTest, ColoursPassTheAttributeMappingExceptTheUnavailableOne) {
  Submenu* box = BuildBox();
  bench.menus.DrawSubmenu(box);
  const Screen& screen = bench.screen();
  EXPECT_EQ(bench.Attr(3, 10), screen.MapAttribute(kColors[MenuFrameColor]));
  EXPECT_EQ(bench.Attr(3, 13), screen.MapAttribute(kColors[MenuHeaderColor]));
  EXPECT_EQ(bench.Attr(4, 12), screen.MapAttribute(kColors[MenuHighlightColor]));
  EXPECT_EQ(bench.Attr(5, 14), screen.MapAttribute(kColors[MenuHotColor]));
  EXPECT_EQ(bench.Attr(6, 12), kColors[MenuDisabledColor]);
  EXPECT_NE(screen.MapAttribute(kColors[MenuHighlightColor]), kColors[MenuHighlightColor]);
}

TEST_F(MenuDisplayTest, TheHelpRowShowsTheHighlightedItemAndComesBack) {
  const std::vector<Cell> before = Cells();
  Submenu* box = BuildBox(24);
  bench.menus.DrawSubmenu(box);
  EXPECT_EQ(bench.Text(24, 1, 80), "About alpha" + std::string(69, ' '));
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(bench.Attr(24, col), 0x30);

  // An item without help leaves the row blank.
  box->current_item = box->first_item->next;
  bench.menus.DrawMenuItem(box, box->current_item);
  EXPECT_EQ(bench.Text(24, 1, 80), std::string(80, ' '));

  bench.menus.EraseSubmenu(box);
  EXPECT_EQ(Cells(), before);
}

// The help line a library puts just above the 25-row screen's status line stays just above
// the status line on taller screens; a help row higher up stays where it was put.
TEST(MenuHelpRow, KeepsItsDistanceFromTheBottomOnlyNearTheBottom) {
  struct Case {
    int screen_rows;
    uint8_t stored;
    int shown;
  } cases[] = {{25, 24, 24}, {43, 24, 42}, {50, 24, 49}, {50, 25, 50},
               {50, 2, 2},   {50, 23, 23}, {50, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen_rows << " rows, help row " << int{c.stored});
    MenuBench bench(c.screen_rows);
    bench.screen().FillChar(1, 1, 80 * c.screen_rows, 0xB1, 0x10);
    const std::vector<Cell> before = bench.platform.screen.Cells();
    MenuPtr menu = bench.menus.NewMenu({}, {});
    Submenu* box = bench.menus.AddSubmenu(10, 3, c.stored, VerticalMenu, kSingle, kColors, "");
    bench.menus.AddMenuItem("Alpha", 1, 1, 1, "About alpha");
    bench.menus.EndSubmenu();
    bench.menus.ResetMenuItems(menu.get());
    bench.menus.DrawSubmenu(box);
    for (int row = 1; row <= c.screen_rows; ++row)
      EXPECT_EQ(bench.Text(row, 1, 11) == "About alpha", row == c.shown) << "row " << row;
    bench.menus.EraseSubmenu(box);
    EXPECT_EQ(bench.platform.screen.Cells(), before);
    bench.menus.DisposeMenu(menu);
  }
}

TEST_F(MenuDisplayTest, ItemsStandWhereTheGeometrySaysAndNeverWrap) {
  struct Case {
    const char* what;
    uint8_t left, top, orientation;
    FrameChars frame;
    std::vector<std::pair<uint8_t, std::string>> items;  // position, text
    int row, col;                                        // of the last item
    std::string shown;
  } cases[] = {
      {"vertical",
       10,
       3,
       VerticalMenu,
       kSingle,
       {{1, "Open"}, {2, "Twelve chars"}},
       5,
       11,
       " Twelve chars "},
      {"horizontal", 1, 1, HorizontalMenu, kSingle, {{2, "File"}, {10, "Window"}}, 2, 11, "Window"},
      {"at the right edge",
       70,
       10,
       HorizontalMenu,
       kNoFrameChars,
       {{1, "Far"}, {6, "Too long to fit"}},
       10,
       75,
       "Too lo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menu = bench.menus.NewMenu({}, {});
    Submenu* box = bench.menus.AddSubmenu(c.left, c.top, 0, c.orientation, c.frame, kColors, "");
    for (const auto& [position, text] : c.items) bench.menus.AddMenuItem(text, position, 0, 1, "");
    bench.menus.EndSubmenu();
    bench.menus.DrawSubmenu(box);
    EXPECT_EQ(bench.Text(c.row, c.col, static_cast<int>(c.shown.size())), c.shown);
    if (c.left + c.items.back().first > 70) {
      EXPECT_EQ(bench.screen().At(c.row + 1, 1).ch, 0xB1) << "nothing ran on to the next row";
    }
    bench.menus.EraseSubmenu(box);
    bench.menus.DisposeMenu(menu);
  }
}

TEST_F(MenuDisplayTest, AStoredCornerPastTheScreenIsCutBackWhenDrawn) {
  Submenu* box = BuildBox();
  box->right = 100;
  box->bottom = 30;
  bench.menus.SetMenuWindowOptions(menu.get(), false, true, false);
  bench.menus.DrawSubmenu(box);
  EXPECT_EQ(box->core.Outer(), (Rect{10, 3, 78, 24}));
  EXPECT_EQ(bench.Text(24, 10, 1), "\xC8");
  EXPECT_EQ(bench.Attr(25, 79), 0x07) << "the shadow still fits";
  bench.menus.EraseSubmenu(box);
}

// A box saves its help row, what it covers and what its shadow covers, in that order; memory
// that runs out at any of them stops the drawing with error 1, and erasing the box gives
// back the screen and the memory.
TEST_F(MenuDisplayTest, RunningOutOfMemoryAtAnySaveOfADrawingGivesEverythingBack) {
  const std::vector<Cell> before = Cells();
  Submenu* box = BuildBox(24);
  bench.menus.SetMenuWindowOptions(menu.get(), false, true, false);
  Heap& heap = bench.platform.heap;
  const size_t built = heap.Used();
  std::vector<std::string> stopped_after;
  for (size_t bound = built;; bound += Heap::kGranule) {
    SCOPED_TRACE(bound);
    heap.SetBound(bound);
    bench.menus.DrawSubmenu(box);
    const uint8_t error = bench.menus.MenuError();
    if (error == 0) break;
    ASSERT_EQ(error, 1);
    const std::string saved =
        std::string(box->saved_help_row ? "help row" : "") + (box->core.covered ? ", box" : "");
    if (stopped_after.empty() || stopped_after.back() != saved) stopped_after.push_back(saved);
    bench.menus.EraseSubmenu(box);
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(heap.Used(), built);
  }
  EXPECT_EQ(stopped_after, (std::vector<std::string>{"", "help row", "help row, box"}));
  heap.SetBound(Heap::kDefaultBound);
  EXPECT_EQ(bench.Text(24, 1, 11), "About alpha") << "drawn whole once the memory is there";
  EXPECT_EQ(bench.Attr(8, 12), 0x07) << "with its shadow";
  bench.menus.EraseSubmenu(box);
  EXPECT_EQ(Cells(), before);
}

TEST_F(MenuDisplayTest, ADisplayHookReplacesTheShownText) {
  menu = bench.menus.NewMenu({}, [](std::string_view shown, uint32_t key) {
    return key == 2 ? std::string(shown.size(), '*') : std::string(shown);
  });
  Submenu* box = bench.menus.AddSubmenu(1, 1, 0, VerticalMenu, kSingle, kColors, "");
  bench.menus.AddMenuItem("One", 1, 0, 1, "");
  bench.menus.AddMenuItem("Two", 2, 0, 2, "");
  bench.menus.EndSubmenu();
  bench.console.Key(0x011B);  // Esc ends the choice at once
  uint8_t last_key = 0;
  bench.menus.MenuChoice(menu.get(), last_key);
  EXPECT_EQ(bench.Text(2, 2, 5), " One ");
  EXPECT_EQ(bench.Text(3, 2, 5), "*****");
  (void)box;
}

}  // namespace
}  // namespace qcolor::test
