// The menu the editor ships (menu "100" of build/qcolor.LIB): every command and screen
// element reachable, the keys the editor relies on, hot letters a user can type, and every
// box left of the sample area and above the status line.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "scheme/menu_items.h"
#include "ui/menu/menu_test_support.h"

namespace qcolor::test {
namespace {

std::set<uint32_t> Range(uint32_t from, uint32_t to) {
  std::set<uint32_t> keys;
  for (uint32_t k = from; k <= to; ++k) keys.insert(k);
  return keys;
}

std::set<uint32_t> Join(std::initializer_list<std::set<uint32_t>> parts) {
  std::set<uint32_t> all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// Each screen of the reader: the key of the item that opens its box (and shows its sample)
// and the keys of the elements inside.
const std::map<uint32_t, std::set<uint32_t>> kGroups = {
    {15, Join({Range(16, 21), {90}})},
    {22, Range(23, 37)},
    {38, Join({Range(40, 46), Range(48, 55), {91}})},
    {56, Range(57, 65)},
    {66, Range(67, 72)},
    {73, Range(74, 76)},
    {77, Range(78, 85)},
    {92, Range(93, 96)},
};
// Keys of items that open a box without a sample: they clear the sample area.
const std::set<uint32_t> kClearing = {1, 2, 6};
// Keys the editor acts on outside the groups.
const std::set<uint32_t> kCommands =
    Join({Range(3, 5), Range(7, 14), Range(86, 89), {97, 98, 99, 100}});

class ShippedMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu = bench.menus.LoadMenuFromLibrary(QCOLOR_BUILD_DIR "/qcolor.LIB", "100");
    ASSERT_EQ(bench.menus.MenuError(), 0) << "build/qcolor.LIB must hold menu 100";
    // The editor shows every box with a shadow.
    bench.menus.SetMenuWindowOptions(menu.get(), false, true, false);
    Collect(menu->root);
  }
  void TearDown() override { bench.menus.DisposeMenu(menu); }

  void Collect(Submenu* box) {
    boxes.push_back(box);
    for (MenuItem* item = box->first_item; item != nullptr; item = item->next) {
      items.push_back(item);
      if (item->child != nullptr) Collect(item->child);
    }
  }

  MenuBench bench;
  MenuPtr menu;
  std::vector<Submenu*> boxes;
  std::vector<MenuItem*> items;
};

TEST_F(ShippedMenuTest, EveryKeyTheEditorKnowsIsThereOnce) {
  std::multiset<uint32_t> keys;
  for (const MenuItem* item : items) keys.insert(item->key);
  std::set<uint32_t> wanted = kCommands;
  for (const auto& [opener, elements] : kGroups) {
    wanted.insert(opener);
    wanted.insert(elements.begin(), elements.end());
  }
  for (const uint32_t key : wanted) EXPECT_EQ(keys.count(key), 1u) << "key " << key;
  for (const uint32_t key : keys) {
    EXPECT_TRUE(wanted.count(key) != 0 || kClearing.count(key) != 0)
        << "key " << key << " would do something the editor does not expect";
  }
}

TEST_F(ShippedMenuTest, EachScreenOpensFromTheItemThatShowsItsSample) {
  for (const MenuItem* item : items) {
    if (item->child == nullptr) {
      EXPECT_EQ(kGroups.count(item->key), 0u) << "key " << item->key << " opens no box";
      continue;
    }
    std::set<uint32_t> inside;
    for (const MenuItem* i = item->child->first_item; i != nullptr; i = i->next)
      inside.insert(i->key);
    if (kGroups.count(item->key) != 0) {
      EXPECT_EQ(inside, kGroups.at(item->key)) << "box of " << item->text.str();
    } else {
      EXPECT_EQ(kClearing.count(item->key), 1u) << item->text.str() << " shows no sample";
      for (const uint32_t key : inside) EXPECT_EQ(kCommands.count(key), 1u) << key;
    }
  }
}

TEST_F(ShippedMenuTest, TheEditorsOwnItemsAreAsItNeedsThem) {
  for (const uint32_t key : {99u, 100u}) {
    ASSERT_NE(FindMenuItem(menu.get(), key), nullptr);
    EXPECT_EQ(FindMenuItem(menu.get(), key)->text.size(), 26u) << key;
  }
  const MenuItem* never = FindMenuItem(menu.get(), 89);
  ASSERT_NE(never, nullptr);
  EXPECT_FALSE(never->text.empty());
  EXPECT_EQ(never->hot_index, 0) << "an item that can never be chosen has no hot letter";
}

TEST_F(ShippedMenuTest, EveryOtherItemHasAHotLetterOfItsOwnAndHelp) {
  for (const Submenu* box : boxes) {
    std::set<uint8_t> letters;
    for (const MenuItem* item = box->first_item; item != nullptr; item = item->next) {
      if (item->key == 89) continue;
      SCOPED_TRACE(item->text.str());
      ASSERT_GE(item->hot_index, 1);
      ASSERT_LE(item->hot_index, item->text.size());
      const auto letter =
          cp437::UpperCase(static_cast<uint8_t>(item->text.view()[item->hot_index - 1]));
      EXPECT_TRUE(letter >= 32 && letter < 127 && letter != ' ');
      EXPECT_TRUE(letters.insert(letter).second) << "hot letter used twice in one box";
      EXPECT_FALSE(item->help.empty());
      EXPECT_LE(item->help.size(), 80u);
    }
  }
}

TEST_F(ShippedMenuTest, EveryBoxAndItsShadowLeaveTheSampleAreaAndTheStatusLineFree) {
  for (Submenu* box : boxes) {
    bench.menus.DrawSubmenu(box);
    ASSERT_EQ(bench.menus.MenuErrorCode, 0);
    const Rect r = box->core.Outer();
    SCOPED_TRACE(testing::Message() << "box at " << r.left << "," << r.top);
    EXPECT_GE(r.left, 1);
    EXPECT_GE(r.top, 2) << "row 1 is the title line";
    EXPECT_LE(r.right + 2, 41) << "with its shadow, left of column 42";
    EXPECT_LE(r.bottom + 1, 24) << "with its shadow, above the status line";
    EXPECT_TRUE(box->core.shadow);
    EXPECT_TRUE(box->help_row == 0 || box->help_row == 24);
    for (const MenuItem* item = box->first_item; item != nullptr; item = item->next) {
      const ItemPlacement p = PlaceItem(*box, *item);
      EXPECT_GT(p.row, r.top);
      EXPECT_LT(p.row, r.bottom);
      EXPECT_LT(p.column + p.width - 1, r.right) << item->text.str();
    }
    bench.menus.EraseSubmenu(box);
  }
}

TEST_F(ShippedMenuTest, OpeningAnyBoxLeavesTheSampleAreaAsItWas) {
  Screen& screen = bench.screen();
  screen.FillChar(1, 1, 80 * 25, 0xB1, 0x10);
  const auto sample_area = [&] {
    std::string cells;
    for (int row = 4; row <= 21; ++row)
      cells += screen.ReadChars(row, 42, 39) + screen.ReadAttrs(row, 42, 39);
    return cells + screen.ReadChars(25, 1, 80) + screen.ReadAttrs(25, 1, 80);
  };
  const std::string before = sample_area();
  bench.menus.DisableMenuItem(menu.get(),
                              KeyValue(ItemKey::Separator));  // as the editor does at start-up
  for (MenuItem* item = menu->root->first_item; item != nullptr; item = item->next) {
    if (item->child == nullptr) continue;
    SCOPED_TRACE(item->text.str());
    // Home, down to the item (the unavailable line is skipped on the way), open its box.
    bench.menus.EraseMenu(menu.get(), true);
    bench.console.Key(keys::kHome);
    int downs = 0;
    for (MenuItem* i = menu->root->first_item; i != item; i = i->next)
      downs += i->selectable ? 1 : 0;
    for (int k = 0; k < downs; ++k) bench.console.Key(keys::kDown);
    bench.console.Keys({keys::kEnter, keys::kEnd});
    bench.console.Keys({keys::kEsc, keys::kEsc});
    uint8_t last_key = 0;
    // The choice ends at the second Esc, in the outermost box, after the box was shown.
    int checked = 0;
    bench.menus.MenuHighlightHook = [&](uint32_t) {
      if (menu->current != item->child) return;
      EXPECT_EQ(sample_area(), before);
      ++checked;
    };
    bench.menus.MenuChoice(menu.get(), last_key);
    EXPECT_EQ(last_key, 27);
    EXPECT_EQ(menu->root->current_item, item);
    EXPECT_EQ(checked, 2) << "the box was open with its first and its last item highlighted";
  }
  bench.menus.EraseMenu(menu.get(), false);
}

}  // namespace
}  // namespace qcolor::test
