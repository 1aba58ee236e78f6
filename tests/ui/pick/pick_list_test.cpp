// The pick list run on the headless console: movement, drawing, search, mouse, unselectable
// items, key bindings and the settings a pick puts back.
#include "ui/pick/pick_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "support/headless_editor.h"
#include "ui/pick/pick_script.h"

namespace qcolor {
namespace {

using namespace keys;

// Distinct attributes for the seven roles, so a cell tells which role drew it.
constexpr PickColorSet kColors{0x31, 0x3F, 0x3E, 0x1F, 0x32, 0x34, 0x38};

// The list window: outer 10..40 x 5..16, inside 11..39 x 6..15 (29 columns, 10 rows).
constexpr int kWinLeft = 10, kWinTop = 5, kWinRight = 40, kWinBottom = 16;
constexpr int kInLeft = 11, kInTop = 6, kInWidth = 29;

// How a pick ended: the two positions that RunPickList updates through its reference arguments,
// and the PickCommand it left behind.
struct Outcome {
  uint16_t choice, first;
  uint8_t command;
};

// Each test fills items and the script, then calls Run, which plays the script through the key
// hook. Settings are changed directly on pick and stay changed for later runs in the same test, so
// table tests set theirs again for each case.
class PickListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the editor sets the mouse up: both buttons together give their own key word.
    h.platform.mouse.SetReleaseOption(true);
    // The window must exist before the first key is read, because the hook below dereferences it.
    // The hook looks at the member on each call, so it follows a later MakeWindow.
    MakeWindow(kWinLeft, kWinTop, kWinRight, kWinBottom);
    // Every key read also records the bottom frame line as it stands at that moment.
    pick.key_hook = script.Reader(
        [this] { bottom_lines.push_back(h.Text(window->bottom, window->left, window->Width())); });
  }

  // A list left on the screen is closed before its window goes, as the editor does.
  void TearDown() override { CloseWindow(); }
  void CloseWindow() {
    // CloseTopWindow takes no window argument, so it is called only while the list window is on
    // the screen; the tests close whatever they open above it first.
    if (window && window->shown) h.editor.windows.CloseTopWindow();
  }

  void Keys(std::initializer_list<uint16_t> keys) { script.Keys(keys); }
  void Type(std::string_view text) { script.Type(text); }
  void Click(uint8_t buttons, int col, int row) { script.Click(buttons, col, row); }

  void MakeWindow(int left, int top, int right, int bottom) {
    // The old window has to leave the screen before its pointer is replaced below.
    CloseWindow();
    window = h.editor.windows.NewWindow(left, top, right, bottom, true, true, true, kColors[0],
                                        kColors[1], kColors[2], "LIST");
    ASSERT_TRUE(window);
  }

  void SetItems(int n) {
    items.clear();
    for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i));
  }

  PickSupplier Supplier() {
    // Item numbers start at 1 and the vector at 0, hence items[i - 1]. Both items and unselectable
    // are read at call time, so a test may change them between runs. The flag is only ever cleared
    // here: the list itself sets it back to true after reading an item.
    return [this](uint16_t i) {
      if (unselectable.count(i)) pick.PickItemSelectable = false;
      return items[i - 1];
    };
  }

  // Runs the list over what the console script holds, ended by an Esc appended to it.
  Outcome Run(uint16_t choice = 1, uint16_t first = 1, bool erase_after = false) {
    // choice and first are by-value parameters handed on by reference, so the caller's start
    // values stay untouched and the final ones come back in the Outcome.
    pick.RunPickList(window.get(), Supplier(), static_cast<uint16_t>(items.size()), kColors,
                     erase_after, choice, first);
    script.Clear();  // what an early end left unread
    return {choice, first, pick.PickCommand};
  }

  test::HeadlessEditor h;
  // Refers into h, so it must be declared after it; the same goes for script at the end.
  PickList& pick = h.editor.pick;
  WindowPtr window{nullptr, WindowDeleter{}};
  std::vector<std::string> items;
  std::set<int> unselectable;
  std::vector<std::string> bottom_lines;
  test::PickScript script{h};
};

// One run of the pick: the start position, the keys pressed and where the pick must stand when the
// closing Esc arrives.
struct MoveCase {
  const char* name;
  int n;
  uint16_t choice, first;  // where the pick starts
  std::vector<uint16_t> keys;
  uint16_t want_choice, want_first;
  bool stop_at_ends = true;
  bool page_from_cursor = true;
};

// The window shows 10 rows, so with 30 items the last view starts at 21 (30 - 10 + 1). Paging from
// the cursor moves the choice by 10 and scrolls just far enough: from 1 to 11, with the view at 2
// so that 11 is on the bottom row. Paging the view moves both by 10: choice 3 in view 1 becomes
// choice 13 in view 11.
TEST_F(PickListTest, MovementKeys) {
  const MoveCase cases[] = {
      {"all fit: Down on the last wraps", 3, 3, 1, {kDown}, 1, 1},
      {"all fit: Up on the first wraps", 3, 1, 1, {kUp}, 3, 1},
      {"scrolling: Down on the last stays", 30, 30, 21, {kDown}, 30, 21},
      {"scrolling: Up on the first stays", 30, 1, 1, {kUp}, 1, 1},
      {"scrolling, no stop at ends: Down wraps", 30, 30, 21, {kDown}, 1, 1, false},
      {"Down on the bottom row scrolls", 30, 10, 1, {kDown}, 11, 2},
      {"Up on the top row scrolls", 30, 11, 11, {kUp}, 10, 10},
      {"PgDn from item 1", 30, 1, 1, {kPgDn}, 11, 2},
      {"PgDn on the last page", 30, 25, 21, {kPgDn}, 30, 21},
      {"PgDn on the last item stays", 30, 30, 21, {kPgDn}, 30, 21},
      {"PgUp from item 15 on row 5", 30, 15, 11, {kPgUp}, 5, 5},
      {"PgUp on the first page", 30, 5, 1, {kPgUp}, 1, 1},
      {"PgDn moving the view only", 30, 3, 1, {kPgDn}, 13, 11, true, false},
      {"PgUp moving the view only", 30, 15, 11, {kPgUp}, 5, 1, true, false},
      {"Home", 30, 25, 21, {kHome}, 1, 1},
      {"End", 30, 1, 1, {kEnd}, 30, 21},
      {"Ctrl-Q Ctrl-C is End", 30, 1, 1, {Ctrl('Q'), Ctrl('C')}, 30, 21},
      {"Ctrl-X and Ctrl-E", 30, 5, 1, {Ctrl('X'), Ctrl('X'), Ctrl('E')}, 6, 1},
      {"Right and Left move as Down and Up", 3, 1, 1, {kRight, kRight, kLeft}, 2, 1},
      {"a start beyond the list begins on item 1", 30, 31, 5, {}, 1, 1},
      {"a start below the view shows it on the bottom row", 30, 15, 1, {}, 15, 6},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetItems(c.n);
    pick.PickStopAtEnds = c.stop_at_ends;
    pick.PickPageFromCursor = c.page_from_cursor;
    // Keys takes an initializer list, which a vector cannot be turned into, so the keys go in one
    // by one.
    for (uint16_t k : c.keys) Keys({k});
    const Outcome out = Run(c.choice, c.first);
    EXPECT_EQ(out.choice, c.want_choice);
    EXPECT_EQ(out.first, c.want_first);
    EXPECT_EQ(out.command, PickQuit);
  }
}

TEST_F(PickListTest, ItemsDrawnInTheirRoles) {
  items = {"plain", "alternate", "unselectable", "own", std::string(40, 'L')};
  unselectable = {3};
  // A supplier of its own, since the shared one can only mark items unselectable. It raises a
  // different flag for each of items 2 to 4, and items 1 and 5 rely on the defaults.
  const PickSupplier supplier = [this](uint16_t i) {
    if (i == 2) pick.PickItemAlternate = true;
    if (i == 3) pick.PickItemSelectable = false;
    if (i == 4) {
      pick.PickItemOwnAttr = true;
      pick.PickItemAttr = 0x4E;
    }
    return items[i - 1];
  };
  // Down puts the highlight on item 2, so that the alternate item is checked in its highlighted
  // colour, and item 1 is checked in the plain colour after losing the highlight.
  Keys({kDown, kEsc});
  uint16_t choice = 1, first = 1;
  pick.RunPickList(window.get(), supplier, 5, kColors, false, choice, first);

  // The five letters are padded with 24 blanks to the full inside width of 29.
  EXPECT_EQ(h.Text(kInTop, kInLeft, kInWidth), "plain" + std::string(24, ' '));
  EXPECT_EQ(h.Attr(kInTop, kInLeft), kColors[0]);
  EXPECT_EQ(h.Attr(kInTop + 1, kInLeft), kColors[5]);  // alternate, highlighted
  EXPECT_EQ(h.Attr(kInTop + 2, kInLeft), kColors[6]);
  EXPECT_EQ(h.Attr(kInTop + 3, kInLeft), 0x4E);
  // A long text is cut at the inside of the frame.
  EXPECT_EQ(h.Text(kInTop + 4, kInLeft, kInWidth + 1), std::string(kInWidth, 'L') + "\xB3");
  // The flags are back at their defaults once the supplier has been read.
  EXPECT_TRUE(pick.PickItemSelectable);
  EXPECT_FALSE(pick.PickItemAlternate);
  EXPECT_FALSE(pick.PickItemOwnAttr);
}

TEST_F(PickListTest, NothingHappensWithoutWindowSupplierOrItems) {
  SetItems(5);
  struct Case {
    const char* name;
    bool window, supplier;
    uint16_t n;
  };
  for (const Case& c : {Case{"no window", false, true, 5}, Case{"no supplier", true, false, 5},
                        Case{"no items", true, true, 0}}) {
    SCOPED_TRACE(c.name);
    // 42, 3 and 2 are markers: if the call wrote a command or moved the position before giving up,
    // one of the checks below would see it.
    pick.PickCommand = 42;
    uint16_t choice = 3, first = 2;
    pick.RunPickList(c.window ? window.get() : nullptr, c.supplier ? Supplier() : PickSupplier(),
                     c.n, kColors, false, choice, first);
    EXPECT_EQ(pick.PickCommand, 42);
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(first, 2);
  }
}

// The "more" indicator, read where it stands on the bottom frame line.
TEST_F(PickListTest, MoreIndicatorShowsWhereItemsAreHidden) {
  struct Case {
    const char* name;
    int right;  // of the window; the inside is right - 11 columns wide
    int n;
    uint16_t choice, first;
    std::string want;  // "" when there is no indicator
  };
  // The inside is right - 11 columns wide, so 26 gives 15 and 25 gives 14, the two sides of the
  // limit between the long and the short text. With 10 rows, a view starting at 1 hides items
  // below only, one at 21 above only, and one at 6 (items 6 to 15) on both sides.
  const Case cases[] = {
      {"wide, at the top", 40, 30, 1, 1, "  \x19 for more "},
      {"wide, in the middle", 40, 30, 15, 6, " \x18\x19 for more "},
      {"wide, at the bottom", 40, 30, 30, 21, " \x18  for more "},
      {"narrow, at the top", 24, 30, 1, 1, "  \x19 "},
      {"narrow, in the middle", 24, 30, 15, 6, " \x18\x19 "},
      {"inner width 15 is wide", 26, 30, 1, 1, "  \x19 for more "},
      {"inner width 14 is narrow", 25, 30, 1, 1, "  \x19 "},
      {"all items fit", 40, 10, 1, 1, ""},
      {"too narrow for any", 16, 30, 1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeWindow(kWinLeft, kWinTop, c.right, kWinBottom);
    SetItems(c.n);
    Run(c.choice, c.first);
    const int inner = c.right - kWinLeft - 1;
    const std::string frame = h.Text(kWinBottom, kWinLeft + 1, inner);
    if (c.want.empty()) {
      EXPECT_EQ(frame, std::string(static_cast<size_t>(inner), '\xC4'));
    } else {
      // One more than the text, for the piece of frame line left between the indicator and the
      // corner.
      const int width = static_cast<int>(c.want.size()) + 1;
      // In the widest window the inside has 29 columns and the 13-character text gives a width of
      // 14, so the column is 10 + 1 + 29 - 14 = 26. The text covers 26 to 38, the line piece 39
      // and the corner 40.
      const int col = kWinLeft + 1 + inner - width;
      EXPECT_EQ(h.Text(kWinBottom, col, width), c.want + "\xC4");
      EXPECT_EQ(h.Attr(kWinBottom, col), kColors[1]);
    }
    h.editor.windows.CloseTopWindow();
  }
}

TEST_F(PickListTest, ChiselShadesTheBottomLineAndScrollBar) {
  h.editor.windows.ChiselEnabled = true;
  pick.PickMouseOn = true;
  pick.PickSearchMode = 1;
  SetItems(30);
  // A matching letter puts the search text on the bottom line, so the same run shows it beside the
  // "more" indicator.
  Type("i");
  Run();
  // Keeps the background half of the frame attribute and makes the foreground black: 0x3F becomes
  // 0x30.
  const uint8_t shaded = kColors[1] & 0xF0;
  EXPECT_EQ(h.Attr(kWinBottom, kWinRight - 14), shaded);  // "more" indicator
  EXPECT_EQ(h.Attr(kWinTop, kWinRight), shaded);          // upper arrow
  EXPECT_EQ(h.Attr(kInTop, kWinRight), shaded);           // slider
  // The search text keeps its own colour: " I " was on the line when Esc was read.
  EXPECT_EQ(bottom_lines.back().substr(1, 3), " I ");
}

TEST_F(PickListTest, EraseAfterPutsTheFrameBack) {
  pick.PickMouseOn = true;
  SetItems(30);
  Keys({kDown});
  // The third argument is erase_after. Item 2 is current when the pick ends, which is why the
  // checks below look at the second inside row.
  Run(1, 1, true);
  EXPECT_EQ(h.Text(kWinBottom, kInLeft, kInWidth), std::string(kInWidth, '\xC4'));
  EXPECT_EQ(h.Char(kInTop + 1, kWinRight), 0xB3);      // where the slider was
  EXPECT_EQ(h.Attr(kInTop + 1, kInLeft), kColors[0]);  // the current item drawn plain
}

TEST_F(PickListTest, ScrollBarArrowsAndSlider) {
  pick.PickMouseOn = true;
  SetItems(30);
  Keys({kEnd});
  Run();
  EXPECT_EQ(h.Char(kWinTop, kWinRight), 0x18);
  EXPECT_EQ(h.Char(kWinBottom, kWinRight), 0x19);
  // The track runs beside the ten inside rows, 6 to 15, so its last row is kInTop + 9.
  EXPECT_EQ(h.Char(kInTop + 9, kWinRight), 0xB2);  // item 30: the last track row
  EXPECT_EQ(h.Char(kInTop, kWinRight), 0xB3);      // the first slider cell is frame again

  // When everything fits there is no scroll bar: the corners stay.
  SetItems(5);
  // The window is still on the screen with the arrows of the first run, so this also checks that
  // they give way to the corners.
  Run();
  EXPECT_EQ(h.Char(kWinTop, kWinRight), 0xBF);
  EXPECT_EQ(h.Char(kWinBottom, kWinRight), 0xD9);
}

// What is typed, from which item, and where the search must leave the cursor. A case that names no
// command expects the closing Esc, and one that names no column searches from the first.
struct SearchCase {
  const char* name;
  uint8_t mode;
  uint16_t start;
  const char* typed;
  uint16_t want_choice;
  uint8_t want_command = PickQuit;
  uint8_t column = 1;
};

TEST_F(PickListTest, SearchModes) {
  // Traced on the items below: "bla" from item 5 goes to blond (6) on B, stays there on BL, and
  // comes round to black (3) on BLA. In "bxg" the B finds Blue (2), the X fails and drops the
  // text, and the G alone finds green (5). From column 3 Blue reads "ue", so that search ends on
  // 2.
  const SearchCase cases[] = {
      {"B then L finds the first BL at or after the cursor", 1, 1, "bl", 2},
      {"the current item counts", 1, 4, "bl", 4},
      {"case does not matter", 1, 1, "BLA", 3},
      {"the search comes round from the end", 1, 5, "bla", 3},
      {"a failed character leaves the cursor", 1, 1, "bg", 2},
      {"after a failure the next character starts anew", 1, 1, "bxg", 5},
      {"leading blanks are skipped", 1, 1, "g", 5},
      {"mode 2 restarts with the last character", 2, 1, "bg", 5},
      {"mode 3 searches from the next item", 3, 2, "b", 3},
      {"mode 3 takes one character at a time", 3, 2, "bb", 4},
      {"mode 4 selects on a hit", 4, 1, "bla", 2, PickSelect},
      {"mode 4 keeps going after a miss", 4, 1, "x", 1},
      {"no search in mode 0", 0, 1, "bl", 1},
      {"the search column", 1, 1, "ue", 2, PickQuit, 3},
  };
  items = {"apple", "Blue", "black", "BLUE2", "  green", "blond"};
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Mode and column are set for each case because pick is shared by them all.
    pick.PickSearchMode = c.mode;
    pick.PickSearchColumn = c.column;
    Type(c.typed);
    // In mode 4 the B of "bla" already selects item 2; Run throws the unread L and A away, so they
    // cannot reach the next case.
    const Outcome out = Run(c.start, 1);
    EXPECT_EQ(out.choice, c.want_choice);
    EXPECT_EQ(out.command, c.want_command);
  }
}

TEST_F(PickListTest, SearchTextOnTheBottomFrameLine) {
  // Four items fit in the ten rows, so no "more" indicator shares the line with the search text.
  items = {"apple", "Blue", "black", "green"};
  pick.PickSearchMode = 1;
  Type("blx");
  Run();
  const std::string frame(kWinRight - kWinLeft - 1, '\xC4');
  // The line at each key read: before B, before L, before X, before Esc.
  ASSERT_EQ(bottom_lines.size(), 4u);
  // substr(1) drops the lower left corner; what remains is 29 line characters and the lower right
  // corner.
  EXPECT_EQ(bottom_lines[0].substr(1), frame + "\xD9");
  EXPECT_EQ(bottom_lines[1].substr(1, 3), " B ");
  EXPECT_EQ(bottom_lines[2].substr(1, 4), " BL ");
  EXPECT_EQ(bottom_lines[3].substr(1), frame + "\xD9");  // the miss cleared it
}

TEST_F(PickListTest, SpaceBoundTwiceEndsThePickInsteadOfSearching) {
  // The first item begins with a blank, so a Space taken as search text could move the cursor back
  // to it. Ending on item 2 with command 14 shows that the binding comes first.
  items = {" a", "b"};
  pick.PickSearchMode = 1;
  ASSERT_TRUE(pick.AddPickCommand(14, 1, kSpace));
  // A copy, because the comparison below needs the table as it was before the second call. Binding
  // the same key to the same command again must add nothing.
  const std::vector<uint8_t> once(pick.PickKeyTable.Area().begin(), pick.PickKeyTable.Area().end());
  ASSERT_TRUE(pick.AddPickCommand(14, 1, kSpace));
  EXPECT_EQ(std::vector<uint8_t>(pick.PickKeyTable.Area().begin(), pick.PickKeyTable.Area().end()),
            once);
  Keys({kDown, kSpace});
  const Outcome out = Run();
  EXPECT_EQ(out.command, 14);
  EXPECT_EQ(out.choice, 2);
}

// One click at a cell with the cursor on item start. by_page makes the scroll bar arrows move by a
// page instead of by one item.
struct ClickCase {
  const char* name;
  uint16_t start;
  int col, row;
  uint8_t buttons;
  uint16_t want_choice;
  uint8_t want_command;
  bool by_page = false;
};

TEST_F(PickListTest, MouseClicks) {
  // Runs start with view 1, so while the start is among the first ten, row kInTop + k shows item k
  // + 1. On the track the first row means item 1 and the last item 30; row 4 of 0 to 9 gives 14,
  // close to the proportional 1 + 29 * 4 / 9 = 13.9. By page an arrow moves ten items: 15 to 5, or
  // 1 to 11.
  const ClickCase cases[] = {
      {"the highlighted item selects", 1, 12, kInTop, 1, 1, PickSelect},
      {"another item only moves", 1, 12, kInTop + 2, 1, 3, PickQuit},
      {"the last cell of the item column is ignored", 1, kInLeft + kInWidth - 1, kInTop + 2, 1, 1,
       PickQuit},
      {"an unselectable item is ignored", 1, 12, kInTop + 3, 1, 1, PickQuit},
      {"outside the items is ignored", 1, 12, kWinBottom + 2, 1, 1, PickQuit},
      {"the right button quits", 5, 12, kInTop + 2, 2, 5, PickQuit},
      {"both buttons do nothing", 5, 12, kInTop + 2, 3, 5, PickQuit},
      {"upper arrow", 7, kWinRight, kWinTop, 1, 6, PickQuit},
      {"lower arrow", 5, kWinRight, kWinBottom, 1, 6, PickQuit},
      {"upper arrow by page", 15, kWinRight, kWinTop, 1, 5, PickQuit, true},
      {"lower arrow by page", 1, kWinRight, kWinBottom, 1, 11, PickQuit, true},
      {"track, middle", 1, kWinRight, kInTop + 4, 1, 14, PickQuit},
      {"track, last row", 1, kWinRight, kInTop + 9, 1, 30, PickQuit},
      {"track, first row", 30, kWinRight, kInTop, 1, 1, PickQuit},
  };
  SetItems(30);
  // Item 4 stands on row kInTop + 3, which one of the cases clicks.
  unselectable = {4};
  pick.PickMouseOn = true;
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    pick.PickArrowsByPage = c.by_page;
    Click(c.buttons, c.col, c.row);
    const Outcome out = Run(c.start, 1);
    EXPECT_EQ(out.choice, c.want_choice);
    EXPECT_EQ(out.command, c.want_command);
  }
}

// A run over a list with gaps: the unselectable item numbers, the start, the keys, and the item
// the cursor must come to rest on.
struct SkipCase {
  const char* name;
  int n;
  std::set<int> unselectable;
  uint16_t start, first;
  std::vector<uint16_t> keys;
  uint16_t want_choice;
};

TEST_F(PickListTest, UnselectableItemsAreSkipped) {
  // The cursor goes on in the direction of the move until it finds a selectable item: with 2, 3
  // and 4 closed, Down from 1 ends on 5. PgDn repeats the whole page, so a closed 11 leads to 21.
  // At the end there is nothing further, so Down from 29 onto a closed 30 comes back to 29. The
  // search for "Item 2" passes the closed item 2 and takes the next text that begins so, item 20.
  const SkipCase cases[] = {
      {"Down", 30, {2}, 1, 1, {kDown}, 3},
      {"Up", 30, {2}, 3, 1, {kUp}, 1},
      {"Down onto several", 30, {2, 3, 4}, 1, 1, {kDown}, 5},
      {"Home onto an unselectable first item", 30, {1}, 15, 6, {kHome}, 2},
      {"End onto an unselectable last item", 30, {30}, 1, 1, {kEnd}, 29},
      {"Down at the end steps back", 30, {30}, 29, 20, {kDown}, 29},
      {"wrapping Down", 3, {1}, 3, 1, {kDown}, 2},
      {"PgDn makes the page move again", 30, {11}, 1, 1, {kPgDn}, 21},
      {"a start on one moves forward", 30, {1, 2}, 1, 1, {}, 3},
      {"search passes it by", 30, {2, 3}, 1, 1, {'I', 'T', 'E', 'M', ' ', '2'}, 20},
      {"nothing selectable: the keys still work", 3, {1, 2, 3}, 1, 1, {kDown}, 2},
  };
  pick.PickSearchMode = 1;
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetItems(c.n);
    unselectable = c.unselectable;
    for (uint16_t k : c.keys) Keys({k});
    EXPECT_EQ(Run(c.start, c.first).choice, c.want_choice);
  }
}

TEST_F(PickListTest, NestedPickFromTheHelpHookLeavesNoTrace) {
  SetItems(30);
  // Holds the settings by value, so the changes made inside the hook cannot reach it.
  const PickSettings before = pick;
  WindowPtr inner = h.editor.windows.NewWindow(50, 2, 70, 8, true, true, true, kColors[0],
                                               kColors[1], kColors[2], "HELP");
  int helped = 0;
  // Runs on F1, after the first Down, so it is given item 2. It gets the outer list's supplier and
  // uses it for the inner list as well.
  pick.help_hook = [&](const PickSupplier& supplier, uint16_t item) {
    ++helped;
    EXPECT_EQ(supplier(item), "Item 2");
    pick.PickSearchMode = 3;
    pick.PickMaxRows = 2;
    pick.PickStopAtEnds = false;
    // Emptied, like the three settings above are changed, so that the last check shows the outer
    // pick got its hook back.
    pick.help_hook = nullptr;
    // Positions of its own, so the moves in the inner list leave the outer choice at 2.
    uint16_t c = 1, f = 1;
    pick.RunPickList(inner.get(), supplier, 30, kColors, true, c, f);
    EXPECT_EQ(pick.PickCommand, PickSelect);
    // The inner window was opened last and is on top; closing it uncovers the outer list before
    // its pick goes on.
    h.editor.windows.CloseTopWindow();
  };
  // Down, F1 (nested pick: Down, Enter), then Down in the outer list again.
  Keys({kDown, kF1, kDown, kEnter, kDown});
  const Outcome out = Run();
  EXPECT_EQ(helped, 1);
  EXPECT_EQ(out.choice, 3);
  // The inner pick left PickSelect in PickCommand; the outer one replaces it when the closing Esc
  // ends it.
  EXPECT_EQ(out.command, PickQuit);
  const PickSettings& after = pick;
  EXPECT_EQ(after.PickSearchMode, before.PickSearchMode);
  EXPECT_EQ(after.PickMaxRows, before.PickMaxRows);
  EXPECT_EQ(after.PickStopAtEnds, before.PickStopAtEnds);
  EXPECT_TRUE(pick.help_hook);
}

TEST(PickListSettings, InitialValues) {
  // A fresh editor instead of the fixture, whose SetUp installs its own key hook. The values
  // checked are those after the editor has been constructed.
  test::HeadlessEditor h;
  const PickList& p = h.editor.pick;
  EXPECT_EQ(p.PickMinRows, 0);
  EXPECT_EQ(p.PickMaxRows, 9999);
  EXPECT_EQ(p.PickColumns, 1);
  EXPECT_TRUE(p.PickStopAtEnds);
  EXPECT_TRUE(p.PickShowMore);
  EXPECT_TRUE(p.PickPageFromCursor);
  EXPECT_EQ(p.PickSearchMode, 0);
  EXPECT_EQ(p.PickSearchColumn, 1);
  EXPECT_TRUE(p.PickShowSearch);
  EXPECT_TRUE(p.PickHideCursor);
  EXPECT_TRUE(p.PickMouseScrollBar);
  EXPECT_FALSE(p.PickArrowsByPage);
  EXPECT_FALSE(p.PickMouseOn);
  // A key reader is in place from the start, so a pick can run without one being installed; the
  // help hook stays empty until somebody sets it.
  EXPECT_TRUE(p.key_hook);
  EXPECT_FALSE(p.help_hook);
}

}  // namespace
}  // namespace qcolor
