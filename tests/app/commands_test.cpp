// Every colour command of the menu edits the byte its item names, and nothing else.
#include "app/commands.h"

#include <gtest/gtest.h>

#include "app/scheme_apply.h"
#include "platform/key_codes.h"
#include "scheme/menu_items.h"
#include "support/headless_editor.h"

namespace qcolor {
namespace {

using enum ColorSlot;

// Item key and the offset in the colour file of the byte it edits, as the reader's colour
// editor has always had them.
using K = ItemKey;
struct Row {
  ItemKey key;
  int offset;
};
constexpr Row kRows[] = {
    {K::StatusLine, 138},
    {K::DesktopColor, 139},
    {K::MenuWindowFrame, 108},
    {K::MenuWindowTitle, 109},
    {K::MenuNormalItems, 110},
    {K::MenuSelectionBar, 111},
    {K::MenuHotLetter, 112},
    {K::MenuHelpLine, 113},
    {K::MenuUnavailableItem, 114},
    {K::MenuDropShadow, 115},
    {K::PickNormalText, 116},
    {K::PickFrameScrollBar, 117},
    {K::PickTitleAndSearch, 118},
    {K::PickSelectionBar, 119},
    {K::PickHeaderLine, 122},
    {K::PickOtherIcons, 123},
    {K::PickFirstIcon, 124},
    {K::MsgListWindowFrame, 64},
    {K::MsgListWindowTitle, 65},
    {K::MsgListColumnHeaders, 66},
    {K::MsgListListText, 67},
    {K::MsgListAreaNumber, 69},
    {K::MsgListMessageNumber, 70},
    {K::MsgListDate, 71},
    {K::MsgListFrom, 72},
    {K::MsgListTo, 73},
    {K::MsgListSubject, 74},
    {K::MsgListDirectMarker, 75},
    {K::MsgListMarkColumn, 76},
    {K::MsgListSelectionBar, 68},
    {K::MsgListPrompt, 77},
    {K::MsgListErrorText, 78},
    {K::ReaderHeaderLabels, 79},
    {K::ReaderRecipient, 81},
    {K::ReaderAuthor, 80},
    {K::ReaderSubject, 83},
    {K::ReaderDate, 82},
    {K::ReaderCounter, 85},
    {K::ReaderAreaTitle, 84},
    {K::ReaderTextBackground, 88},
    {K::ReaderNormalText, 89},
    {K::ReaderQuotedText, 90},
    {K::ReaderKludgeLines, 91},
    {K::ReaderIcons, 92},
    {K::ReaderSeparatorLines, 86},
    {K::ReaderBarInfo, 87},
    {K::ReaderScrollBar, 59},
    {K::ReaderKeywordHits, 60},
    {K::DialogWindowFrame, 103},
    {K::DialogWindowBody, 102},
    {K::DialogWindowTitle, 104},
    {K::DialogFieldPrompts, 99},
    {K::DialogActiveField, 101},
    {K::DialogInactiveFields, 100},
    {K::DialogProtectedFields, 105},
    {K::DialogOkButton, 106},
    {K::DialogCancelButton, 107},
    {K::EditorWindowFrame, 93},
    {K::EditorWindowTitle, 94},
    {K::EditorMessageText, 95},
    {K::EditorControlChars, 98},
    {K::EditorErrorLine, 97},
    {K::EditorStatusLine, 96},
    {K::MsgBoxWindowFrame, 135},
    {K::MsgBoxWindowTitle, 137},
    {K::MsgBoxMessageText, 136},
    {K::HelpWindowFrame, 127},
    {K::HelpHelpText, 128},
    {K::HelpWindowTitle, 129},
    {K::HelpCurrentCrossRef, 130},
    {K::HelpOtherCrossRefs, 131},
    {K::HelpHighlight1, 132},
    {K::HelpHighlight2, 133},
    {K::HelpHighlight3, 134},
    {K::ViewerText, 142},
    {K::ViewerHeaderLine, 143},
    {K::ViewerBottomBar, 144},
    {K::ViewerBarIcons, 145},
    {K::NewFilesFlag, 146},
    {K::NewBulletinsFlag, 147},
};

TEST(CommandsTest, EachColorItemEditsItsOwnByte) {
  for (const Row& row : kRows) {
    test::HeadlessEditor h;
    Editor& e = h.editor;
    ApplyColorScheme(e);
    const ColorScheme before = e.scheme;
    // Down in the chooser moves to the next background; Enter keeps it.
    h.console.Keys({keys::kDown, keys::kEnter});
    RunCommand(e, KeyValue(row.key));
    CollectColorScheme(e);
    for (int offset = 0; offset < static_cast<int>(kColorSchemeSize); ++offset) {
      if (offset == row.offset) {
        EXPECT_EQ(e.scheme.bytes()[offset],
                  static_cast<uint8_t>((before.bytes()[offset] + 0x10) & 0x7F))
            << "item " << KeyValue(row.key);
      } else {
        EXPECT_EQ(e.scheme.bytes()[offset], before.bytes()[offset])
            << "item " << KeyValue(row.key) << " offset " << offset;
      }
    }
  }
}

TEST(CommandsTest, TheDesktopCharacterItemPicksACharacter) {
  test::HeadlessEditor h;
  ApplyColorScheme(h.editor);
  h.console.Keys({keys::kLeft, keys::kEnter});
  RunCommand(h.editor, KeyValue(ItemKey::DesktopCharacter));
  CollectColorScheme(h.editor);
  EXPECT_EQ(h.editor.scheme[DesktopChar], 0xB0);
}

}  // namespace
}  // namespace qcolor
