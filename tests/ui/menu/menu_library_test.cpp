// Loading menus from library files written byte by byte: the tree, both library versions,
// every error code, and no leak on any failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/scratch_dir.h"
#include "ui/menu/menu_test_support.h"

namespace qcolor::test {
namespace {

// Menu "MAIN": a framed vertical box at 10,3 with a shadow and three items; the second opens
// a box of one item.  The stored corners are 0,0, so the items decide the size.
Stream TinyStream(int version = 2) {
  // Records are written in the order they are read: a box started right after an item becomes that
  // item's child, so box order decides the tree.
  Stream s(version);
  // The corner after 10,3 is 0,0, which leaves the size to the items. The options record applies
  // to the box that is open, here the root, and its first argument turns on the shadow.
  s.Start("\x1B").Box(10, 3, 0, 0, 0, 0, kSingle, kColors, "Main").Options(1, 1, 1, 300);
  s.Item(1, 1, 100, "Alpha", "first").Item(2, 2, 200, "Beta");
  // This box hangs from Beta, the item just added. Its End makes the root the open box again, so
  // Delta below becomes a sibling of Beta and not of Gamma.
  s.Box(30, 5, 0, 0).Item(1, 1, 300, "Gamma").End();
  s.Item(3, 0, 400, "Delta").End().EndMenu();
  return s;
}

// Each test gets its own directory, bench and menu, and TearDown checks that no heap block
// outlives the menu. Tests that call Load more than once dispose of the menu between calls, so
// each heap check concerns a single load.
class MenuLibraryTest : public ::testing::Test {
 protected:
  // Loads `name` from a library holding `bytes`; the error code, read and cleared.
  uint8_t Load(const std::vector<uint8_t>& bytes, std::string_view name = "MAIN") {
    WriteFile("test.lib", bytes);
    menu = bench.menus.LoadMenuFromLibrary("test.lib", name);
    return bench.menus.MenuError();
  }
  void TearDown() override {
    // DisposeMenu does nothing while an error is pending, so a test that provokes one must read it
    // before it ends, or the heap check below fails.
    bench.menus.DisposeMenu(menu);
    EXPECT_EQ(bench.platform.heap.Used(), 0u) << "the menu leaked heap blocks";
  }

  ScratchDir dir;
  MenuBench bench;
  // Declared after the bench, so it is destroyed first, while the heap that holds its blocks still
  // exists.
  MenuPtr menu;
};

TEST_F(MenuLibraryTest, BuildsTheTreeOfAVersion2Library) {
  ASSERT_EQ(Load(Library({{"MAIN", TinyStream().bytes()}})), 0);
  ASSERT_NE(menu, nullptr);
  // 27 is the \x1B given to Start in TinyStream; 13 was not in that string.
  EXPECT_TRUE(menu->exit_keys.Contains(27));
  EXPECT_FALSE(menu->exit_keys.Contains(13));
  EXPECT_FALSE(menu->active);

  const Submenu* root = menu->root;
  EXPECT_EQ(root->header.view(), "Main");
  EXPECT_EQ(root->colors, kColors);
  EXPECT_FALSE(root->no_frame);
  EXPECT_TRUE(root->core.framed);
  EXPECT_TRUE(root->core.shadow);
  EXPECT_TRUE(root->core.explode);
  EXPECT_TRUE(root->core.explode_sound);
  EXPECT_EQ(root->core.explode_delay, 300);
  // Three rows of items below the top frame line, the longest text 5 long.
  EXPECT_EQ(root->right, 10 + 4 - 1 + 5);
  // Two frame rows and three item rows, less one because the corner is inclusive: 3 + 2 - 1 + 3 =
  // 7. The right column works the same way, 10 + 4 - 1 + 5 = 18, the 4 being two frame columns and
  // a blank on each side of the text.
  EXPECT_EQ(root->bottom, 3 + 2 - 1 + 3);

  // The walk follows the root's own chain only, so Gamma's 300 must not turn up between 200 and
  // 400.
  std::vector<uint32_t> keys;
  for (const MenuItem* item = root->first_item; item != nullptr; item = item->next)
    keys.push_back(item->key);
  EXPECT_EQ(keys, (std::vector<uint32_t>{100, 200, 400}));
  EXPECT_EQ(root->last_item->key, 400u);
  EXPECT_EQ(root->last_item->prev->key, 200u);
  EXPECT_EQ(root->first_item->help.view(), "first");
  EXPECT_EQ(root->first_item->next->hot_index, 2);

  // Every box's highlight is back on its first item, and nothing is left open.
  EXPECT_EQ(root->current_item, root->first_item);
  const Submenu* child = root->first_item->next->child;
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->current_item->key, 300u);
  // The stream gives the child no options record, so the root's shadow must not carry over to it.
  EXPECT_FALSE(child->core.shadow);
  EXPECT_EQ(menu->current, nullptr);
}

TEST_F(MenuLibraryTest, Version1BoxesTakeTheirLastTwoColoursFromTheBody) {
  ASSERT_EQ(Load(Library({{"MAIN", TinyStream(1).bytes()}}, "MENULIBRARY1")), 0);
  // Both boxes are checked because each one has colours of its own. The help colour still has to
  // arrive as given, which shows that only the last two are filled in.
  for (const Submenu* box : {menu->root, menu->root->first_item->next->child}) {
    EXPECT_EQ(box->colors[MenuDisabledColor], kColors[MenuBodyColor]);
    EXPECT_EQ(box->colors[MenuShadowColor], 0);
    EXPECT_EQ(box->colors[MenuHelpColor], kColors[MenuHelpColor]);
  }
}

TEST_F(MenuLibraryTest, NamesAreLookedUpByTheirFirstTwelveCharactersInUpperCase) {
  const std::vector<uint8_t> first =
      Stream().Start().Box(1, 1, 0, 0).Item(1, 0, 1, "A").End().EndMenu().bytes();
  const std::vector<uint8_t> second =
      Stream().Start().Box(1, 1, 0, 0).Item(1, 0, 2, "B").End().EndMenu().bytes();
  // The two streams differ in the key of their item, 1 or 2, so the key tells which entry was
  // loaded. COLORS is there twice to show that the first match wins.
  const auto library =
      Library({{"", second}, {"COLORS", first}, {"COLORS", second}, {"LONGMENUNAME", second}});
  struct Case {
    const char* name;
    uint8_t code;
    uint32_t key;  // of the first item of the menu found
  } cases[] = {
      {"colors", 0, 1},  // lower case finds the upper-case entry, the first one
      {"CoLoRs", 0, 1},
      {"longmenunameXYZ", 0, 2},  // 15 characters: the first 12 count
      {"LONGMENUNAM", 4, 0},      // a shorter name is another name
      {"", 4, 0},                 // an empty entry is no menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(library, c.name), c.code);
    // A failed lookup gives no menu, so there is no root to look into.
    if (c.code == 0) {
      EXPECT_EQ(menu->root->first_item->key, c.key);
    }
    bench.menus.DisposeMenu(menu);
  }
}

TEST_F(MenuLibraryTest, EveryErrorCodeLeavesNothingBehind) {
  const auto in_library = [](const Stream& s) { return Library({{"MAIN", s.bytes()}}); };
  // A lambda with a deduced return type returns by value, so each case extends its own copy of
  // this stream, which ends with the root box still open.
  const auto box = [] { return Stream().Start().Box(1, 1, 0, 0); };
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    // In these cases 3 is a wrong signature, 4 an unknown name, 5 data that ends too soon and 8 a
    // record that is unknown or out of place. The 182 zero bytes give 5 and not 3, so the header's
    // length counts before its signature. Many streams stop right after their bad record: 8
    // instead of 5 shows that the record is refused before the missing end matters.
    uint8_t code;
  } cases[] = {
      {"header cut short", std::vector<uint8_t>(182, 0), 5},
      {"bad signature", Library({{"MAIN", TinyStream().bytes()}}, "MENULIBRARY3"), 3},
      {"signature of 11 characters", Library({{"MAIN", TinyStream().bytes()}}, "MENULIBRARY"), 3},
      {"no such name", Library({{"OTHER", TinyStream().bytes()}}), 4},
      {"empty stream", in_library(Stream()), 5},
      {"no final end of menu", in_library(box().Item(1, 0, 1, "A").End()), 5},
      {"second start of menu", in_library(box().Start()), 8},
      {"box before the start", in_library(Stream().Box(1, 1, 0, 0)), 8},
      {"item before the start", in_library(Stream().Item(1, 0, 1, "A")), 8},
      {"end of box before the start", in_library(Stream().End()), 8},
      {"options before the start", in_library(Stream().Options(1)), 8},
      {"end of menu before the start", in_library(Stream().EndMenu()), 8},
      {"end of menu before any box", in_library(Stream().Start().EndMenu()), 8},
      {"unknown record type", in_library(box().Byte(6)), 8},
      {"item before any box", in_library(Stream().Start().Item(1, 0, 1, "A").EndMenu()), 8},
      {"options before any box", in_library(Stream().Start().Options(1).EndMenu()), 8},
      {"box with no item to open it", in_library(box().Box(5, 5, 0, 0)), 8},
      {"second box for one item",
       in_library(box().Item(1, 0, 1, "A").Box(5, 5, 0, 0).End().Box(6, 6, 0, 0)), 8},
      {"item after the root's end", in_library(box().End().Item(1, 0, 1, "A")), 8},
      {"box after the root's end", in_library(box().Item(1, 0, 1, "A").End().Box(5, 5, 0, 0)), 8},
      {"end after the root's end", in_library(box().End().End()), 8},
      {"options after the root's end", in_library(box().End().Options(1)), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Load(c.file), c.code);
    bench.menus.DisposeMenu(menu);
    EXPECT_EQ(bench.platform.heap.Used(), 0u);
  }
}

TEST_F(MenuLibraryTest, FilesThatAreNoLibraryCannotBeOpened) {
  ASSERT_EQ(mkdir("folder.lib", 0700), 0);
  // Nobody writes to this pipe, and a plain blocking open for reading would wait for a writer
  // forever, so the loader has to turn it down without hanging. A directory can be opened for
  // reading on Linux, so a successful open is not proof of a library either.
  ASSERT_EQ(mkfifo("pipe.lib", 0600), 0);
  for (const char* path : {"missing.lib", "folder.lib", "pipe.lib"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(bench.menus.LoadMenuFromLibrary(path, "MAIN"), nullptr);
    EXPECT_EQ(bench.menus.MenuError(), 2);
  }
}

TEST_F(MenuLibraryTest, ALibraryCutAtAnyByteIsTruncated) {
  const std::vector<uint8_t> whole = Library({{"MAIN", TinyStream().bytes()}});
  // The full size is left out, since that library loads. Size 0 is included, so an empty file
  // counts as truncated too.
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_EQ(Load({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)}), 5);
    bench.menus.DisposeMenu(menu);
    ASSERT_EQ(bench.platform.heap.Used(), 0u);
  }
}

TEST_F(MenuLibraryTest, RunningOutOfMemoryAnywhereIsError1AndLeavesNothing) {
  const std::vector<uint8_t> library = Library({{"MAIN", TinyStream().bytes()}});
  // One load without a tight bound shows that the library itself is good, so an error in the loop
  // below can only come from memory.
  ASSERT_EQ(Load(library), 0);
  bench.menus.DisposeMenu(menu);
  Heap& heap = bench.platform.heap;
  // The bound grows by one granule a round, so the load gets a little further until it succeeds.
  // Success or a failed assertion is the only way out of the loop.
  for (size_t bound = 0;; bound += Heap::kGranule) {
    SCOPED_TRACE(bound);
    heap.SetBound(bound);
    const uint8_t code = Load(library);
    bench.menus.DisposeMenu(menu);
    // Checked before the break, so the round that succeeds is also held to giving everything back.
    ASSERT_EQ(heap.Used(), 0u);
    if (code == 0) break;
    ASSERT_EQ(code, 1);
  }
}

TEST_F(MenuLibraryTest, AnErrorSticksUntilItIsRead) {
  WriteFile("test.lib", Library({{"MAIN", TinyStream().bytes()}}));
  // The file written above is valid, so only this pending code can make the calls below fail.
  bench.menus.MenuErrorCode = 5;
  EXPECT_EQ(bench.menus.LoadMenuFromLibrary("test.lib", "MAIN"), nullptr);
  EXPECT_EQ(bench.menus.NewMenu({}, {}), nullptr);
  // Starts at 99 so that the 0 expected below shows that MenuChoice writes it even when it refuses
  // to run.
  uint8_t last_key = 99;
  EXPECT_EQ(bench.menus.MenuChoice(menu.get(), last_key), 0u);
  EXPECT_EQ(last_key, 0);
  EXPECT_EQ(bench.menus.MenuError(), 5);
  EXPECT_EQ(bench.menus.MenuError(), 0);
  EXPECT_EQ(bench.platform.heap.Used(), 0u);

  // A partly built menu is disposed of once the error has been read.
  menu = bench.menus.NewMenu({}, {});
  bench.menus.AddSubmenu(1, 1, 0, VerticalMenu, kSingle, kColors, "Partial");
  // The box was never ended, so the menu still counts as being built.
  EXPECT_EQ(bench.menus.MenuUnderConstruction(), menu.get());
  bench.menus.MenuErrorCode = 1;
  bench.menus.DisposeMenu(menu);
  EXPECT_NE(menu, nullptr) << "disposing does nothing while an error is pending";
  // Reading the error clears it, which lets TearDown dispose of the half-built menu and find the
  // heap empty.
  bench.menus.MenuError();
}

TEST_F(MenuLibraryTest, BoxesGrowFromTheirItemsAndStayOnTheScreen) {
  struct Case {
    const char* what;
    Stream stream;
    // The expected corner is the larger of the stored and the computed one, cut to the screen.
    // "vertical" gives 10 + 4 - 1 + 12 = 25 and 3 + 2 - 1 + 4 = 8; "unframed" needs no border, so
    // 5 + 3 - 1 = 7. The bar's bottom stays at its stored 0. In the last case 40 + 4 - 1 + 36 = 79
    // is cut to 78, and the bottom to 24, which leaves two columns and a row for the shadow.
    int right, bottom;
  } cases[] = {
      // Framed vertical box at 10,3, positions 1 to 4, the longest text 12 characters.
      {"vertical",
       Stream()
           .Start()
           .Box(10, 3, 0, 0)
           .Item(1, 0, 1, "Open")
           .Item(2, 0, 2, "Twelve chars")
           .Item(3, 0, 3, "Save")
           .Item(4, 0, 4, "Quit")
           .End()
           .EndMenu(),
       25, 8},
      {"stored corner larger",
       Stream().Start().Box(10, 3, 30, 12).Item(1, 0, 1, "Open").End().EndMenu(), 30, 12},
      // Framed bar at 1,1 with items at columns 2 and 10 of 4 and 6 characters.
      {"horizontal",
       Stream()
           .Start()
           .Box(1, 1, 0, 0, 0, 1)
           .Item(2, 0, 1, "File")
           .Item(10, 0, 2, "Window")
           .End()
           .EndMenu(),
       18, 0},
      {"unframed",
       Stream().Start().Box(5, 5, 0, 0, 0, 0, kNoFrameChars).Item(1, 0, 1, "Abc").End().EndMenu(),
       7, 5},
      // A computed right column of 79 leaves no room for the shadow: cut back to 78.
      {"cut for the shadow",
       Stream()
           .Start()
           .Box(40, 22, 0, 0)
           .Options(1)
           .Item(1, 0, 1, std::string(36, 'x'))
           .Item(3, 0, 2, "y")
           .End()
           .EndMenu(),
       78, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Load(Library({{"MAIN", c.stream.bytes()}})), 0);
    EXPECT_EQ(menu->root->right, c.right);
    EXPECT_EQ(menu->root->bottom, c.bottom);
    // The window's rectangle must follow the box's corners after growing and cutting, even for the
    // bar, whose bottom lies above its top.
    EXPECT_EQ(menu->root->core.Outer(),
              (Rect{menu->root->left, menu->root->top, c.right, c.bottom}));
    bench.menus.DisposeMenu(menu);
  }
}

TEST_F(MenuLibraryTest, ItemTextsChangeInPlaceAndKeepTheirLength) {
  ASSERT_EQ(Load(Library({{"MAIN", Stream()
                                       .Start()
                                       .Box(1, 1, 0, 0)
                                       .Item(1, 1, 99, "Window Shadow          YES")
                                       .End()
                                       .EndMenu()
                                       .bytes()}})),
            0);
  // The loaded text is 26 characters long and that length is kept: the 30-character text loses its
  // last four and the 10-character one gets 16 blanks. The cases run on the same item in turn, so
  // each starts from the result of the one before.
  struct Case {
    std::string text, stored;
  } cases[] = {
      {"Window Shadow          NO ", "Window Shadow          NO "},
      {"Thirty characters of text here", "Thirty characters of text "},
      {"Ten chars!", "Ten chars!                "},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(bench.menus.ChangeItemText(menu.get(), 99, c.text));
    EXPECT_EQ(FindMenuItem(menu.get(), 99)->text.view(), c.stored);
  }
  EXPECT_FALSE(bench.menus.ChangeItemText(menu.get(), 98, "none"));
}

TEST_F(MenuLibraryTest, FindingSearchesEachChildBeforeTheNextItem) {
  Stream s;
  s.Start()
      .Box(1, 1, 0, 0)
      .Item(1, 0, 5, "Parent")
      .Box(20, 2, 0, 0)
      .Item(1, 0, 7, "In child")
      .End();
  // Key 7 now occurs twice, in the child and later in the root. 0x10007 has the same low 16 bits,
  // so it is found only if whole 32-bit keys are compared.
  s.Item(2, 0, 7, "Later").Item(3, 0, 0x10007, "High word").End().EndMenu();
  ASSERT_EQ(Load(Library({{"MAIN", s.bytes()}})), 0);
  EXPECT_EQ(FindMenuItem(menu.get(), 7)->text.view(), "In child");
  EXPECT_EQ(FindMenuItem(menu.get(), 0x10007)->text.view(), "High word");
  EXPECT_EQ(FindMenuItem(menu.get(), 8), nullptr);

  // Only the first match in search order is disabled; the root's own item with key 7 stays
  // selectable.
  bench.menus.DisableMenuItem(menu.get(), 7);
  EXPECT_FALSE(FindMenuItem(menu.get(), 7)->selectable);
  EXPECT_TRUE(menu->root->first_item->next->selectable);

  // The options go to every box of the tree, not just to the root.
  bench.menus.SetMenuWindowOptions(menu.get(), false, true, false);
  EXPECT_TRUE(menu->root->core.shadow);
  EXPECT_TRUE(menu->root->first_item->child->core.shadow);
}

// The read system calls this process has made so far.
long ReadCalls() {
  // The file holds pairs of a name and a number, read two at a time; syscr is the kernel's count
  // of read calls.
  std::ifstream io("/proc/self/io");
  std::string field;
  long value = 0;
  while (io >> field >> value)
    if (field == "syscr:") return value;
  // Reached when the file cannot be opened or lacks the field; the caller then skips its test.
  return -1;
}

// A library is read a block at a time, not with calls of its own for every few bytes of a
// record: 20,000 records of 7 bytes cost a handful of reads.
TEST_F(MenuLibraryTest, ALongStreamIsReadInBlocks) {
  Stream s;
  s.Start("").Box(10, 3, 0, 0);
  // The options alternate, and the last round, 19999, writes 1. The shadow expected at the end
  // therefore shows that the stream was applied through to its last options record.
  for (int i = 0; i < 20000; ++i) s.Options(static_cast<uint8_t>(i % 2));
  s.Item(1, 1, 100, "Alpha").End().EndMenu();
  WriteFile("long.lib", Library({{"MAIN", s.bytes()}}));
  // Taken after the library is written, so that only the load and the reading of the counter
  // itself fall between the two counts.
  const long before = ReadCalls();
  if (before < 0) GTEST_SKIP() << "/proc/self/io cannot be read here";
  menu = bench.menus.LoadMenuFromLibrary("long.lib", "MAIN");
  const long reads = ReadCalls() - before;
  ASSERT_EQ(bench.menus.MenuError(), 0);
  EXPECT_TRUE(menu->root->core.shadow);
  // Fewer than 20 calls for 140,000 bytes means over 7,000 bytes a call on average; a call for
  // each record would take 20,000.
  EXPECT_LT(reads, 20) << "read calls for 140,000 bytes of records";
}

}  // namespace
}  // namespace qcolor::test
