// Running a menu: every command in bars and pull-downs, hot letters, mouse clicks, exit
// keys, unavailable items, and what a choice leaves on the screen.
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "ui/menu/menu_colors.h"
#include "ui/menu/menu_test_support.h"

namespace qcolor::test {
namespace {

using namespace keys;

// A key without a character is reported as its scan code with the high bit set: F10 has scan code
// 0x44, which gives 0xC4. In the same way F2, 0x3C, appears below as 0xBC.
constexpr uint8_t kF10Code = 0xC4;  // the exit key of the test menu

// A bar at the top with pull-downs:
//   File  Edit  View  Gone(unavailable)
//   File: Open Save Recent(-> bar "A B" at 12,8) Quit
//   Edit: Cut(hot t) Copy(unavailable) Paste More(-> One Deep(-> Deeper))
MenuPtr BuildMenu(MenuSystem& m) {
  // F10 is the neutral way out for these tests: it ends a choice without closing a box or moving
  // the highlight, so the open path can be looked at afterwards.
  ExitKeySet exits;
  exits.Add(kF10Code);
  MenuPtr menu = m.NewMenu(exits, {});
  // The calls nest. AddSubmenu hangs a box on the item added just before it, the first one being
  // the root, and EndSubmenu goes back to the parent box, so the order of the calls is the shape
  // of the tree.
  m.AddSubmenu(1, 1, 0, HorizontalMenu, kSingle, kColors, "");
  // The number after the text is the item's offset in its box: a column in a bar, a row in a
  // pull-down. File stands at column 1 + 2 = 3, and Open, at offset 1 in the box at row 4, on row
  // 5. The next number is the position of the hot letter, and the last the item's key.
  m.AddMenuItem("File", 2, 1, 1, "");
  m.AddSubmenu(1, 4, 0, VerticalMenu, kSingle, kColors, "");
  m.AddMenuItem("Open", 1, 1, 11, "");
  m.AddMenuItem("Save", 2, 1, 12, "");
  m.AddMenuItem("Recent", 3, 1, 13, "");
  m.AddSubmenu(12, 8, 0, HorizontalMenu, kSingle, kColors, "");
  m.AddMenuItem("A", 2, 1, 51, "");
  m.AddMenuItem("B", 5, 1, 52, "");
  m.EndSubmenu();
  m.AddMenuItem("Quit", 4, 1, 14, "");
  m.EndSubmenu();
  m.AddMenuItem("Edit", 8, 1, 2, "");
  m.AddSubmenu(7, 4, 0, VerticalMenu, kSingle, kColors, "");
  // Position 3 makes "t" the hot letter. "C" belongs to Copy, which is disabled below, so typing
  // "c" can show that a disabled item's letter does nothing.
  m.AddMenuItem("Cut", 1, 3, 21, "");
  m.AddMenuItem("Copy", 2, 1, 22, "");
  m.AddMenuItem("Paste", 3, 1, 23, "");
  m.AddMenuItem("More", 4, 1, 24, "");
  m.AddSubmenu(20, 8, 0, VerticalMenu, kSingle, kColors, "");
  m.AddMenuItem("One", 1, 1, 31, "");
  m.AddMenuItem("Deep", 2, 1, 32, "");
  m.AddSubmenu(30, 10, 0, VerticalMenu, kSingle, kColors, "");
  m.AddMenuItem("Deeper", 1, 1, 41, "");
  m.EndSubmenu();
  m.EndSubmenu();
  m.EndSubmenu();
  // A key wider than 16 bits, to show that a choice returns all of it while the help hook gets the
  // low word, 3.
  m.AddMenuItem("View", 14, 1, 0x20003, "");
  m.AddMenuItem("Gone", 20, 1, 4, "");
  m.EndSubmenu();
  m.ResetMenuItems(menu.get());
  // Items are disabled by key: Copy lies in the middle of its box and Gone at the end of the bar,
  // so moves must skip both an inner item and the last one.
  m.DisableMenuItem(menu.get(), 22);
  m.DisableMenuItem(menu.get(), 4);
  return menu;
}

// The highlighted item of every open box, outermost first: "Edit>More>One".
std::string Path(const Menu* menu) {
  // `current` is the innermost box and `open_below` leads outward, so each text is put in front of
  // what is already there. With no box open the result is empty.
  std::string path;
  for (const Submenu* box = menu->current; box != nullptr; box = box->open_below) {
    const std::string text = box->current_item ? box->current_item->text.str() : "?";
    path = path.empty() ? text : text + ">" + path;
  }
  return path;
}

// Runs a menu against a scripted console. Each test gets its own bench, so changed options, hooks
// or key bindings do not reach the next test.
class MenuChoiceTest : public ::testing::Test {
 protected:
  // The screen is filled with a pattern first, so that a test can tell whether a closed box put
  // back what was under it.
  MenuChoiceTest() {
    bench.screen().FillChar(1, 1, 80 * 25, 0xB1, 0x10);
    menu = BuildMenu(bench.menus);
    bench.menus.MenuHighlightHook = [this](uint32_t key) { highlighted.push_back(key); };
  }
  void TearDown() override {
    bench.menus.MenuError();
    bench.menus.DisposeMenu(menu);
    // The menu and the screen contents saved under its boxes come from this heap, so a count other
    // than zero means that something was not released.
    EXPECT_EQ(bench.platform.heap.Used(), 0u);
  }

  // Adds the keys behind those already queued and runs the choice. Tests use this to put F10 after
  // a case's own keys. Keys that the choice does not read stay queued.
  uint32_t Choose(std::initializer_list<uint16_t> keys) {
    bench.console.Keys(keys);
    return bench.menus.MenuChoice(menu.get(), last_key);
  }

  // Declared before the menu and so destroyed after it, since the menu is built by the bench's
  // menu system.
  MenuBench bench;
  MenuPtr menu;
  uint8_t last_key = 0;
  std::vector<uint32_t> highlighted;
};

// What an arrow does depends on the direction of the box and of its parent. In a pull-down under
// the bar, left and right belong to the bar: the box closes and the bar moves. In a box opened
// from a pull-down they open a child if the item has one. In a bar opened from a pull-down, up and
// down close it and move the parent.
TEST_F(MenuChoiceTest, EveryCommandMovesAsItsBoxAndItsParentSay) {
  struct Case {
    const char* what;
    // For example Right, Down, End, Left: the highlight goes to Edit, Cut opens below it, End
    // reaches More, then Left closes the box, moves the bar to File and opens its pull-down on
    // Open. The path is "File>Open".
    std::vector<uint16_t> keys;
    std::string path;
  } cases[] = {
      // In the bar.
      {"bar: right is next", {kRight}, "Edit"},
      {"bar: left wraps, past the unavailable item", {kLeft}, "View"},
      {"bar: down opens the pull-down", {kDown}, "File>Open"},
      {"bar: up opens the pull-down", {kUp}, "File>Open"},
      {"bar: down on an item without one does nothing", {kEnd, kDown}, "View"},
      {"bar: end skips the unavailable last item", {kEnd}, "View"},
      {"bar: home", {kEnd, kHome}, "File"},
      {"bar: ctrl-Q R is home", {kEnd, Ctrl('Q'), 'r'}, "File"},
      {"bar: ctrl-Q X does nothing", {kEnd, Ctrl('Q'), Ctrl('X')}, "View"},
      // In a pull-down under the bar.
      {"pull-down: down is next", {kDown, kDown}, "File>Save"},
      {"pull-down: up wraps to the last", {kDown, kUp}, "File>Quit"},
      {"pull-down: ctrl-X is down", {kDown, Ctrl('X')}, "File>Save"},
      {"pull-down: right closes and opens the next", {kDown, kRight}, "Edit>Cut"},
      {"pull-down: left closes and moves to an item without one", {kDown, kLeft}, "View"},
      {"pull-down: end and home", {kDown, kEnd}, "File>Quit"},
      {"pull-down: down skips the unavailable item", {kRight, kDown, kDown}, "Edit>Paste"},
      {"pull-down: up skips it too", {kRight, kDown, kDown, kUp}, "Edit>Cut"},
      {"pull-down: left from the last closes and moves back",
       {kRight, kDown, kEnd, kLeft},
       "File>Open"},
      // In a box opened from a pull-down.
      {"enter opens a child", {kRight, kDown, kEnd, kEnter}, "Edit>More>One"},
      {"right without a child does nothing",
       {kRight, kDown, kEnd, kEnter, kRight},
       "Edit>More>One"},
      {"right opens a child",
       {kRight, kDown, kEnd, kEnter, kDown, kRight},
       "Edit>More>Deep>Deeper"},
      {"left opens a child as well",
       {kRight, kDown, kEnd, kEnter, kDown, kLeft},
       "Edit>More>Deep>Deeper"},
      {"escape closes only the innermost", {kRight, kDown, kEnd, kEnter, kEsc}, "Edit>More"},
      // A bar opened from a pull-down.
      {"bar in a pull-down: right", {kDown, kEnd, kUp, kEnter, kRight}, "File>Recent>B"},
      {"bar in a pull-down: down closes and moves on",
       {kDown, kEnd, kUp, kEnter, kDown},
       "File>Quit"},
      {"bar in a pull-down: up closes and moves back",
       {kDown, kEnd, kUp, kEnter, kUp},
       "File>Save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closes the boxes and puts the highlight back on the first items, so that each case starts at
    // File whatever the one before it did.
    bench.menus.EraseMenu(menu.get(), true);
    for (const uint16_t k : c.keys) bench.console.Key(k);
    const uint32_t key = Choose({kF10});
    EXPECT_EQ(last_key, kF10Code);
    EXPECT_EQ(Path(menu.get()), c.path);
    EXPECT_EQ(key, menu->current->current_item->key) << "an exit key returns the highlighted item";
    EXPECT_FALSE(bench.platform.keyboard.KeyPressed()) << "every key was read";
  }
}

// The key returned says which item was highlighted, and last_key tells the caller how the choice
// ended: 13 for a choice, 27 for Esc, otherwise the code of the key or button.
TEST_F(MenuChoiceTest, AChoiceEndsWithAnItemKeyAndTheKeyThatEndedIt) {
  struct Case {
    const char* what;
    // "e" opens Edit and "P" chooses Paste, yet last_key is 13, so a hot letter counts as Enter.
    // With both mouse buttons, help does not end the choice: the first Enter then opens File and
    // the second chooses Open, key 11.
    std::vector<uint16_t> keys;
    uint32_t key;
    uint8_t last_key;
  } cases[] = {
      {"enter on an item without a box", {kDown, kDown, kEnter}, 12, 13},
      {"escape in the outermost box", {kRight, kEsc}, 2, 27},
      {"escape after closing a box", {kDown, kEsc, kEsc}, 1, 27},
      {"a hot letter, either case", {'e', 'P'}, 23, 13},
      {"a hot letter that is not the first", {'E', 't'}, 21, 13},
      {"a hot letter of an unavailable item does nothing", {'E', 'c', kEnter}, 21, 13},
      {"a letter that is no hot letter does nothing", {'E', 'z', kEnter}, 21, 13},
      {"an exit key", {kRight, kF10}, 2, kF10Code},
      {"the right mouse button in the outermost box", {kMouseRight}, 1, 0xEE},
      {"both mouse buttons are help", {kMouseBoth, kEnter, kEnter}, 11, 13},
      {"an item key keeps its high word", {kEnd, kEnter}, 0x20003, 13},
      {"a command the menu does not know", {kRight, kF2}, 2, 0xBC},
  };
  // Binds F2 to a number the menu has no action for. The command then ends the choice, with the
  // highlighted item and the code of F2.
  ASSERT_TRUE(AddKeyCommand(bench.menus.MenuKeyTable, 20, 1, kF2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bench.menus.EraseMenu(menu.get(), true);
    for (const uint16_t k : c.keys) bench.console.Key(k);
    EXPECT_EQ(bench.menus.MenuChoice(menu.get(), last_key), c.key);
    EXPECT_EQ(last_key, c.last_key);
    EXPECT_FALSE(bench.platform.keyboard.KeyPressed()) << "every key was read";
  }
}

// The hook is called when a box opens, when the highlight moves, and when closing a box brings its
// parent back. In the first script 1 is File, 11 to 12 to 11 are the moves in its pull-down, the
// second 1 is Esc returning to File, and 2 is Edit. F10 adds nothing.
TEST_F(MenuChoiceTest, TheHighlightHookFollowsEveryMove) {
  Choose({kDown, kDown, kUp, kEsc, kRight, kF10});
  EXPECT_EQ(highlighted, (std::vector<uint32_t>{1, 11, 12, 11, 1, 2}));

  // With one item that can be chosen, up and down stay on it and call the hook again.
  bench.menus.EraseMenu(menu.get(), true);
  highlighted.clear();
  Choose({kRight, kDown, kEnd, kEnter, kDown, kRight, kDown, kUp, kF10});
  EXPECT_EQ(Path(menu.get()), "Edit>More>Deep>Deeper");
  // 31 is Enter opening the box under More, 32 the move to Deep, and the first 41 the opening of
  // Deeper's box. Down and Up add the last two.
  EXPECT_EQ(highlighted, (std::vector<uint32_t>{1, 2, 21, 24, 31, 32, 41, 41, 41}));
}

TEST_F(MenuChoiceTest, HelpGoesToTheHelpHookWithTheLowWordOfTheKey) {
  std::vector<int> calls;
  bench.menus.MenuHelpHook = [&](int code, Menu* m, uint16_t key) {
    EXPECT_EQ(m, menu.get());
    calls.push_back(code);
    calls.push_back(key);
  };
  // F1 is pressed on View, whose key is 0x20003, so the hook's 16-bit key is 3. F10 then ends the
  // choice, because help leaves it running.
  Choose({kEnd, kF1, kF10});
  EXPECT_EQ(calls, (std::vector<int>{3, 3}));
}

// Leaving an open pull-down sideways for an item without a box keeps the wish to open one pending.
// With the option on, the next Left reaches Edit and opens it; with it off, Edit is just
// highlighted.
TEST_F(MenuChoiceTest, AutoOpenOpensTheNextBoxReachedAfterMovingSideways) {
  for (const bool auto_open : {false, true}) {
    SCOPED_TRACE(auto_open);
    bench.menus.MenuAutoOpen = auto_open;
    bench.menus.EraseMenu(menu.get(), true);
    // Left from File's pull-down lands on View, which opens nothing; left again reaches Edit.
    Choose({kDown, kLeft, kLeft, kF10});
    EXPECT_EQ(Path(menu.get()), auto_open ? "Edit>Cut" : "Edit");
    // The pending wish must not outlive the choice, or a later one could open a box that nobody
    // asked for.
    EXPECT_FALSE(menu->pending_open);
  }
}

// The first choice leaves its boxes open, and the second goes on from there. Damaging two items
// between them shows which one is drawn again: "XX" stays on Save, while "YY" disappears under
// Open.
TEST_F(MenuChoiceTest, ASecondChoiceDrawsOnlyTheHighlightedItemAgain) {
  Choose({kDown, kF10});
  // WriteString, Text and Attr take the row before the column, while GotoXY, Click and AddSubmenu
  // take the column first.
  bench.screen().WriteString(6, 3, "XX", 0x44);  // over "Save" in File's pull-down
  bench.screen().WriteString(5, 3, "YY", 0x44);  // over the highlighted "Open"
  highlighted.clear();
  EXPECT_EQ(Choose({kF10}), 11u);
  EXPECT_EQ(bench.Text(6, 3, 4), "XXve");
  EXPECT_EQ(bench.Text(5, 2, 5), " Open");
  EXPECT_EQ(bench.Attr(5, 3), kColors[MenuHighlightColor]);
  // One call for the innermost item: going on with an open menu does not report File again.
  EXPECT_EQ(highlighted, (std::vector<uint32_t>{11}));
}

TEST_F(MenuChoiceTest, TheCursorAndTheMouseAreGivenBack) {
  bench.menus.EnableMenuMouse();
  Screen& screen = bench.screen();
  screen.SetCursorShape(kFatCursor);
  screen.GotoXY(40, 20);
  bool shown_while_waiting = false;
  // The hook stands in for the key reader, so it runs exactly while the choice waits. It looks at
  // the mouse and cursor there and then reads the scripted key as usual, because the choice still
  // needs its keys to finish.
  bench.menus.MenuKeyHook = [&] {
    shown_while_waiting = bench.platform.mouse.Shown() && bench.platform.mouse.ReleaseOption() &&
                          screen.GetCursorShape() == kHiddenCursor;
    return bench.platform.ReadKeyOrButton();
  };
  Choose({kDown, kF10});
  EXPECT_TRUE(shown_while_waiting);
  EXPECT_FALSE(bench.platform.mouse.Shown());
  EXPECT_FALSE(bench.platform.mouse.ReleaseOption());
  // The menu hides the cursor while it waits, so the shape and position set above have to come
  // back for the caller.
  EXPECT_EQ(screen.GetCursorShape(), kFatCursor);
  EXPECT_EQ(screen.CursorColumn(), 40);
  EXPECT_EQ(screen.CursorRow(), 20);
}

class MenuClickTest : public MenuChoiceTest {
 protected:
  // Runs after the base constructor, so the menu is already built when the mouse is switched on.
  MenuClickTest() { bench.menus.EnableMenuMouse(); }
};

// With click-selects on, one click acts as highlight and Enter together. With it off, the first
// click highlights and another on the same item chooses. A click on an item of the parent box
// first closes the current box.
TEST_F(MenuClickTest, ClicksHighlightAndChooseInTheCurrentBoxAndItsParent) {
  // Screen places: the bar items on row 2 (File at 3, Edit at 9); File's pull-down from
  // row 5 (Open 5, Save 6), Edit's (Cut 5, Copy 6, Paste 7) from column 8.
  struct Case {
    const char* what;
    bool click_selects;
    // Pairs of column and row. (7, 6) is one column past "Save", which covers columns 3 to 6, so
    // it hits the padding. (16, 2) lies inside View, which starts at column 1 + 14 = 15.
    std::vector<std::pair<int, int>> clicks;
    uint32_t key;  // 0: the choice is ended by F10 after the clicks
    std::string path;
  } cases[] = {
      {"a click opens a bar item's pull-down", true, {{10, 2}}, 0, "Edit>Cut"},
      {"a click in the pull-down chooses", true, {{10, 2}, {12, 7}}, 23, "Edit>Paste"},
      {"a click on the padding of an item counts", true, {{3, 2}, {7, 6}}, 12, "File>Save"},
      {"an unavailable item ignores clicks", true, {{10, 2}, {9, 6}}, 0, "Edit>Cut"},
      {"a click on another parent item moves there", true, {{3, 2}, {16, 2}}, 0, "View"},
      {"... and opens its box", true, {{3, 2}, {9, 2}}, 0, "Edit>Cut"},
      {"a click on the item of the open box does nothing", true, {{3, 2}, {4, 2}}, 0, "File>Open"},
      {"a click elsewhere does nothing", true, {{3, 2}, {60, 20}}, 0, "File>Open"},
      {"without click-selects the first click highlights", false, {{10, 2}}, 0, "Edit"},
      {"... and the second chooses", false, {{10, 2}, {10, 2}, {9, 7}, {9, 7}}, 23, "Edit>Paste"},
      {"... a parent item is only highlighted", false, {{3, 2}, {3, 2}, {16, 2}}, 0, "View"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bench.menus.MenuClickSelects = c.click_selects;
    bench.menus.EraseMenu(menu.get(), true);
    for (const auto& [col, row] : c.clicks) {
      // There is no wait before the first click, because the script is then still empty.
      if (!bench.console.ScriptDone()) bench.console.Idle(1);  // each click is read on its own
      bench.console.Click(col, row);
    }
    if (c.key == 0) {
      // The wait lets the last click take effect before F10 ends the choice.
      bench.console.Idle(1);
      bench.console.Key(kF10);
    }
    const uint32_t key = bench.menus.MenuChoice(menu.get(), last_key);
    EXPECT_EQ(Path(menu.get()), c.path);
    if (c.key != 0) {
      EXPECT_EQ(key, c.key);
      // Choosing with the mouse is reported as Enter, just like a hot letter.
      EXPECT_EQ(last_key, 13);
    }
    EXPECT_TRUE(bench.console.ScriptDone());
    // Nothing may be left over, since a click or key still queued would be taken by the next case.
    EXPECT_FALSE(bench.platform.keyboard.KeyPressed() || bench.platform.mouse.ButtonPending());
  }
}

TEST_F(MenuChoiceTest, RedrawingClosesAndReopensEveryBox) {
  // Taken before the menu is drawn for the first time, so it holds just the fill pattern.
  const std::vector<Cell> desktop = bench.platform.screen.Cells();
  Choose({kRight, kDown, kEnd, kEnter, kF10});
  ASSERT_EQ(Path(menu.get()), "Edit>More>One");

  // The close half gives the screen back and remembers the boxes ...
  std::vector<Submenu*> open = bench.menus.CloseOpenSubmenus(menu.get());
  // The bar, Edit's pull-down and the box under More. Reopening needs this list, because closing
  // the boxes loses the path of open ones.
  EXPECT_EQ(open.size(), 3u);
  EXPECT_EQ(bench.platform.screen.Cells(), desktop);
  EXPECT_FALSE(menu->active);

  // ... the reopen half draws them again, in colours that changed meanwhile.
  MenuColorSet colors = kColors;
  colors[MenuHighlightColor] = 0x4E;
  // The colours are changed while the menu is closed, so the new ones appear only when the boxes
  // are drawn again.
  ApplyMenuColors(menu->root, colors, bench.screen());
  highlighted.clear();
  bench.menus.ReopenSubmenus(menu.get(), open);
  EXPECT_TRUE(menu->active);
  EXPECT_EQ(Path(menu.get()), "Edit>More>One");
  // Reopening reports just the innermost item, 31, although the items of the outer boxes are drawn
  // highlighted too.
  EXPECT_EQ(highlighted, (std::vector<uint32_t>{31}));
  EXPECT_EQ(bench.Attr(9, 22), 0x4E) << "One, highlighted in the new colour";
  EXPECT_EQ(bench.Attr(2, 9), 0x4E) << "Edit, in the bar";

  bench.menus.RedrawMenu(menu.get());
  EXPECT_EQ(Path(menu.get()), "Edit>More>One");
  bench.menus.EraseMenu(menu.get(), false);
  EXPECT_EQ(bench.platform.screen.Cells(), desktop);
  // After erasing, the menu has no current box, so the path is empty.
  EXPECT_EQ(Path(menu.get()), "");
}

// A box that cannot be opened ends the choice with key 0 and last_key 0. The error stays set, so
// that later choices end at once instead of running on half-drawn boxes.
TEST_F(MenuChoiceTest, RunningOutOfMemoryWhileOpeningABoxEndsEveryChoice) {
  const std::vector<Cell> desktop = bench.platform.screen.Cells();
  // Draws the bar while memory is still available, so that the failure comes from the pull-down.
  Choose({kF10});
  Heap& heap = bench.platform.heap;
  // Setting the bound to what is in use makes the next allocation fail.
  heap.SetBound(heap.Used());

  EXPECT_EQ(Choose({kDown, kDown}), 0u);
  EXPECT_EQ(last_key, 0);
  // The first Down failed to open File's box and ended the choice, so the second one is still
  // waiting in the queue.
  EXPECT_EQ(bench.platform.keyboard.ReadKey(), kDown) << "the choice ended at the failed box";
  bench.console.Key(kEnter);
  EXPECT_EQ(bench.menus.MenuChoice(menu.get(), last_key), 0u);
  EXPECT_EQ(last_key, 0);
  EXPECT_TRUE(bench.platform.keyboard.KeyPressed()) << "and the next one at once";
  // Removes the Enter that the refused choice left unread.
  bench.platform.keyboard.Flush();

  EXPECT_EQ(bench.menus.MenuError(), 1);
  heap.SetBound(Heap::kDefaultBound);
  bench.menus.EraseMenu(menu.get(), false);
  // The screen under the bar was saved before memory ran out, so erasing can still restore it.
  EXPECT_EQ(bench.platform.screen.Cells(), desktop);
}

TEST(ApplyMenuColorsTest, ColoursEveryBoxAndItsWindowPartThroughTheMapping) {
  // MapAttribute depends on the video mode, so the expected attributes are worked out for a colour
  // and a monochrome mode.
  for (const uint8_t mode : {kColorTextMode, kMonoTextMode}) {
    MenuBench bench(25, mode);
    MenuPtr menu = BuildMenu(bench.menus);
    const MenuColorSet colors{0x1F, 0x2E, 0x3D, 0x4C, 0x5B, 0x6A, 0x79, 0x08};
    ApplyMenuColors(menu->root, colors, bench.screen());
    int boxes = 0;
    // A std::function rather than auto, because the lambda calls itself by name to go down into
    // the child boxes.
    const std::function<void(const Submenu*)> check = [&](const Submenu* box) {
      if (box == nullptr) return;
      ++boxes;
      // The box keeps the colours as they were given, while the window part holds mapped ones.
      // Mapping again from the stored set therefore starts from the original values.
      EXPECT_EQ(box->colors, colors);
      EXPECT_EQ(box->core.frame_attr, MapAttribute(mode, colors[0]));
      EXPECT_EQ(box->core.header_attr, MapAttribute(mode, colors[1]));
      EXPECT_EQ(box->core.body_attr, MapAttribute(mode, colors[2]));
      EXPECT_EQ(box->core.shadow_attr, MapAttribute(mode, colors[7]));
      for (const MenuItem* item = box->first_item; item; item = item->next) check(item->child);
    };
    check(menu->root);
    // The bar, File, Recent, Edit, More and Deep each have a box. The count shows that the walk
    // reached them all.
    EXPECT_EQ(boxes, 6);
    // There is no fixture here to release the menu, so it is done before the bench goes out of
    // scope.
    bench.menus.DisposeMenu(menu);
  }
}

}  // namespace
}  // namespace qcolor::test
