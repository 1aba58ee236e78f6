// The one table of menu items against what it describes: the menu source, the editor's
// colour commands and the sample area.
#include "scheme/menu_items.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/editor_views.h"
#include "app/scheme_apply.h"
#include "platform/key_codes.h"
#include "source_parser.h"
#include "support/headless_editor.h"

namespace qcolor {
namespace {

using enum ColorSlot;

struct SourceLine {
  uint32_t key;
  std::string text;
};

void Flatten(const menuc::SourceBox& box, std::vector<SourceLine>& lines) {
  for (const menuc::SourceItem& item : box.items) {
    lines.push_back({item.key, item.text});
    if (item.child) Flatten(*item.child, lines);
  }
}

std::vector<SourceLine> ShippedMenu() {
  std::ifstream in(std::string(QCOLOR_FIXTURES) + "/../../menus/qcolor.menu");
  std::stringstream text;
  text << in.rdbuf();
  menuc::LibrarySource source;
  std::string error;
  EXPECT_TRUE(menuc::ParseMenuSource(text.str(), source, error)) << error;
  std::vector<SourceLine> lines;
  for (const menuc::SourceMenu& menu : source.menus) Flatten(menu.root, lines);
  return lines;
}

// The text the menu shows for an item of the table: headings end in an arrow, the
// switches in their state, the separator is a line.
std::string ExpectedText(const MenuEntry& item, const std::string& shown) {
  std::string text = shown;
  const auto trim = [&text] {
    while (!text.empty() && text.back() == ' ') text.pop_back();
  };
  if (item.kind == ItemKind::Heading && !text.empty() && text.back() == '\x10') text.pop_back();
  if (item.kind == ItemKind::Switch) {
    EXPECT_EQ(text.size(), 26u) << shown;
    text.resize(23);
  }
  if (item.kind == ItemKind::Separator) {
    EXPECT_EQ(text, std::string(26, '\xC4'));
    return "";
  }
  trim();
  return text;
}

TEST(MenuItemsTest, TheMenuSourceHasEveryItemWithItsTextInTableOrder) {
  const std::vector<SourceLine> menu = ShippedMenu();
  std::vector<const MenuEntry*> listed;
  for (const MenuEntry& item : MenuEntries())
    if (item.kind != ItemKind::NoItem) listed.push_back(&item);
  ASSERT_EQ(menu.size(), listed.size());
  for (size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].key, static_cast<uint32_t>(listed[i]->key)) << "line " << i;
    EXPECT_EQ(ExpectedText(*listed[i], menu[i].text), listed[i]->name) << menu[i].text;
  }
}

// Headings carry their screen's short identifier ("reader") instead.
TEST(MenuItemsTest, IdentifiersAreTheNamesInLowerCase) {
  for (const MenuEntry& item : MenuEntries()) {
    if (item.kind == ItemKind::Heading) continue;
    std::string id;
    for (const char c : item.name) {
      if (std::isalnum(static_cast<unsigned char>(c)))
        id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      else if (!id.empty() && id.back() != '_' && c != '.')
        id += '_';
    }
    EXPECT_EQ(item.id, id) << item.name;
  }
}

TEST(MenuItemsTest, EachScreenHasItsElementsTogetherAndEveryByteOneItem) {
  size_t elements = 0;
  for (const ReaderScreen& screen : ReaderScreens()) {
    const std::span<const MenuEntry> items = ScreenElements(screen);
    EXPECT_FALSE(items.empty()) << screen.name;
    elements += items.size();
  }
  size_t with_slot = 0;
  for (const MenuEntry& item : MenuEntries()) {
    if (!item.slot) continue;
    ++with_slot;
    EXPECT_EQ(MenuEntryForSlot(*item.slot), &item) << item.name;
    EXPECT_EQ(FindMenuEntry(static_cast<uint32_t>(item.key) | 0x10000), &item);
  }
  EXPECT_EQ(with_slot, elements + 2);  // the two switches belong to no screen
  EXPECT_EQ(FindMenuEntry(uint32_t{39}), nullptr);
  EXPECT_EQ(MenuEntryForSlot(Reserved61), nullptr);
}

// Every colour item of the table edits, through the editor's own command, the byte that
// the table names and no other.
TEST(MenuItemsTest, TheEditorsCommandsEditTheSlotsTheTableNames) {
  for (const MenuEntry& item : MenuEntries()) {
    if (item.kind != ItemKind::Element) continue;
    test::HeadlessEditor h;
    ApplyColorScheme(h.editor);
    const ColorScheme before = h.editor.scheme;
    h.console.Keys({keys::kDown, keys::kEnter});
    RunCommand(h.editor, static_cast<uint32_t>(item.key));
    CollectColorScheme(h.editor);
    for (size_t offset = 0; offset < kColorSchemeSize; ++offset) {
      if (offset == Offset(*item.slot))
        EXPECT_NE(h.editor.scheme.bytes()[offset], before.bytes()[offset]) << item.name;
      else
        EXPECT_EQ(h.editor.scheme.bytes()[offset], before.bytes()[offset])
            << item.name << " at " << offset;
    }
  }
}

// The sample area after highlighting each key, and whether a background is saved.
struct AreaState {
  std::vector<uint8_t> cells;
  bool saved;
};

AreaState Highlight(test::HeadlessEditor& h, uint32_t key) {
  ShowEditorSample(h.editor, key);
  AreaState state{std::vector<uint8_t>(kSampleBackgroundBytes), false};
  h.screen().SaveRect(kSampleArea, state.cells.data());
  state.saved = static_cast<bool>(h.editor.samples.saved_background);
  return state;
}

TEST(MenuItemsTest, TheSampleAreaDoesWhatTheTableSays) {
  std::vector<uint8_t> picture_of[16];
  for (const MenuEntry& item : MenuEntries()) {
    if (item.opens_sample) {
      test::HeadlessEditor h;
      ApplyColorScheme(h.editor);
      picture_of[static_cast<size_t>(item.sample)] = Highlight(h, uint32_t(item.key)).cells;
    }
  }
  for (const MenuEntry& item : MenuEntries()) {
    test::HeadlessEditor h;
    ApplyColorScheme(h.editor);
    const std::vector<uint8_t> empty = Highlight(h, 0).cells;
    const AreaState pick_list = Highlight(h, uint32_t(ItemKey::PickLists));
    const AreaState after = Highlight(h, uint32_t(item.key));
    switch (item.sample) {
      case SampleGroup::Keep:
        EXPECT_EQ(after.cells, pick_list.cells) << item.name;
        EXPECT_TRUE(after.saved) << item.name;
        break;
      case SampleGroup::Clear:
        EXPECT_EQ(after.cells, empty) << item.name;
        EXPECT_FALSE(after.saved) << item.name;
        break;
      default: {
        test::HeadlessEditor fresh;
        ApplyColorScheme(fresh.editor);
        const AreaState alone = Highlight(fresh, uint32_t(item.key));
        EXPECT_EQ(alone.cells, picture_of[static_cast<size_t>(item.sample)]) << item.name;
        EXPECT_EQ(alone.saved, item.opens_sample) << item.name;
        EXPECT_NE(alone.cells, empty) << item.name;
      }
    }
  }
}

}  // namespace
}  // namespace qcolor
