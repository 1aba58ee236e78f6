#include "ui/entry/text_field_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "form_harness.h"

namespace qcolor {
namespace {

using test::FormHarness;
using namespace keys;

constexpr int kRow = 5, kCol = 10;

struct EditCase {
  const char* name;
  std::string picture;
  int width;
  std::string value;
  bool insert;
  bool pushes;  // option 0x0200
  std::function<void(HeadlessConsole&)> keys;
  std::string text;  // the edit text afterwards, without its trailing blanks
  int pos;           // cursor position in the text, from 1; 0 when the field was left
  int scroll;
};

// The field under test comes first in a two-field form that wraps around, so leaving it
// shows as the cursor standing in the second field.
TEST(TextFieldEditorTest, KeyScripts) {
  const std::string fifty(50, 'X');
  const std::vector<EditCase> cases = {
      {"capitals typed in overtype", "!!!!!!!!", 8, "", false, false,
       [](auto& c) { c.Type("abc"); }, "ABC", 4, 0},
      {"the eighth character leaves the field", "!!!!!!!!", 8, "", false, false,
       [](auto& c) { c.Type("abcdefgh"); }, "ABCDEFGH", 0, 0},
      {"insert into a full field is refused", "XXXXXXXX", 8, "ABCDEFGH", true, false,
       [](auto& c) { c.Type("x"); }, "ABCDEFGH", 1, 0},
      {"insert into a full field pushes the last out", "XXXXXXXX", 8, "ABCDEFGH", true, true,
       [](auto& c) { c.Type("x"); }, "xABCDEFG", 2, 0},
      {"insert shifts the rest right", "XXXXXXXX", 8, "AB", true, false,
       [](auto& c) { c.Type("x"); }, "xAB", 2, 0},
      {"overtype on the last position replaces it and leaves", "XXXXXXXX", 8, "ABCDEFGH", false,
       false,
       [](auto& c) {
         c.Keys({kEnd});
         c.Type("z");
       },
       "ABCDEFGz", 0, 0},
      {"a cursor on the 44th position of 43 columns scrolls one", fifty, 43, "", false, false,
       [](auto& c) { c.Type(std::string(43, 'a')); }, std::string(43, 'a'), 44, 1},
      {"one more scrolls two", fifty, 43, "", false, false,
       [](auto& c) { c.Type(std::string(44, 'a')); }, std::string(44, 'a'), 45, 2},
      {"Home scrolls back", fifty, 43, "", false, false,
       [](auto& c) {
         c.Type(std::string(44, 'a'));
         c.Key(kHome);
       },
       std::string(44, 'a'), 1, 0},
      {"Backspace at the first position does nothing", "XXXXXXXX", 8, "ABC", false, false,
       [](auto& c) { c.Key(kBackspace); }, "ABC", 1, 0},
      {"Backspace deletes to the left", "XXXXXXXX", 8, "ABC", false, false,
       [](auto& c) {
         c.Keys({kEnd, kBackspace});
       },
       "AB", 3, 0},
      {"Del after the text end does nothing", "XXXXXXXX", 8, "ABC", false, false,
       [](auto& c) {
         c.Keys({kEnd, kDel});
       },
       "ABC", 4, 0},
      {"Del closes the gap", "XXXXXXXX", 8, "ABC", false, false, [](auto& c) { c.Key(kDel); }, "BC",
       1, 0},
      {"Ctrl-Y clears the field", "XXXXXXXX", 8, "ABC", false, false,
       [](auto& c) {
         c.Keys({kEnd, Ctrl('y')});
       },
       "", 1, 0},
      {"Ctrl-End clears to the end", "XXXXXXXX", 8, "ABCD", false, false,
       [](auto& c) {
         c.Keys({kRight, kCtrlEnd});
       },
       "A", 2, 0},
      {"Ctrl-Home deletes to the start", "XXXXXXXX", 8, "ABCD", false, false,
       [](auto& c) {
         c.Keys({kRight, kRight, kCtrlHome});
       },
       "CD", 1, 0},
      {"Ctrl-T deletes the word and pulls the next", "XXXXXXXX", 8, "AB  CD", false, false,
       [](auto& c) { c.Key(Ctrl('t')); }, "CD", 1, 0},
      {"Ctrl-Right goes to the next word", "XXXXXXXX", 8, "AB CD", false, false,
       [](auto& c) { c.Key(kCtrlRight); }, "AB CD", 4, 0},
      {"Ctrl-Left goes back to the word's start", "XXXXXXXX", 8, "AB CD", false, false,
       [](auto& c) {
         c.Keys({kEnd, kCtrlLeft});
       },
       "AB CD", 4, 0},
      {"End goes after the text", "XXXXXXXX", 8, "AB", false, false, [](auto& c) { c.Key(kEnd); },
       "AB", 3, 0},
      {"Ctrl-R restores the text", "XXXXXXXX", 8, "AB", false, false,
       [](auto& c) {
         c.Type("xyz");
         c.Key(Ctrl('r'));
       },
       "AB", 1, 0},
      {"Right past the last position leaves", "XXXX", 4, "AB", false, false,
       [](auto& c) {
         c.Keys({kRight, kRight, kRight, kRight});
       },
       "AB", 0, 0},
      {"literals are skipped and kept", "XX-XX", 5, "1234", false, false,
       [](auto& c) { c.Type("ab"); }, "ab-34", 4, 0},
      {"insertion stays in its subfield", "XX-XX", 5, "1234", true, true,
       [](auto& c) { c.Type("x"); }, "x1-34", 2, 0},
      {"Tab goes to the next subfield", "XX-XX", 5, "1234", false, false,
       [](auto& c) { c.Key(kTab); }, "12-34", 4, 0},
      // A paste types its characters as far as the field has room, and stays in the field
      // even where typing the last character would leave it.
      {"a paste fills the field and stays", "!!!!!!!!", 8, "", false, false,
       [](auto& c) { c.Paste("night sky over the harbour"); }, "NIGHT SK", 8, 0},
      {"a short paste", "!!!!!!!!", 8, "", false, false, [](auto& c) { c.Paste("blue"); }, "BLUE",
       5, 0},
      {"a paste inserted fills the room left", "XXXXXXXX", 8, "AB", true, true,
       [](auto& c) { c.Paste("xyz123456"); }, "xyz123AB", 7, 0},
      {"a paste scrolls a long field", fifty, 43, "", false, false,
       [](auto& c) { c.Paste(std::string(60, 'p')); }, std::string(50, 'p'), 50, 7},
      {"a paste keeps the literals", "XX-XX", 5, "", false, false,
       [](auto& c) { c.Paste("abcdef"); }, "ab-cd", 5, 0},
  };
  for (const EditCase& t : cases) {
    SCOPED_TRACE(t.name);
    FormHarness h;
    h.entry.SetTrimBlanks(false);
    h.entry.SetInsertPushes(t.pushes);
    h.entry.InsertMode = t.insert;
    h.entry.SetEntryBeep(h.form, true);
    h.entry.SetWrapMode(h.form, 1);
    h.Add(t.picture, kRow, kCol, t.width, t.value);
    h.Add("XXXX", kRow + 2, kCol, 4);
    t.keys(h.h.console);

    EXPECT_EQ(h.Edit(), CmdUser0);
    std::string text = t.text;
    text.resize(t.picture.size(), ' ');
    EXPECT_EQ(h.Field(0).EditText(), text);
    EXPECT_EQ(h.Beeps(), 0u);
    if (t.pos == 0) {
      EXPECT_EQ(h.Last().row, kRow + 2) << "the field was not left";
      continue;
    }
    ASSERT_EQ(h.Last().row, kRow);
    EXPECT_EQ(h.Last().col, kCol + t.pos - 1 - t.scroll);
    EXPECT_EQ(h.Shown(h.Field(0)),
              text.substr(static_cast<size_t>(t.scroll), static_cast<size_t>(t.width)));
  }
}

TEST(TextFieldEditorTest, CtrlPTakesTheNextKeyAsACharacter) {
  struct Case {
    const char* name;
    bool module_marks;  // MarkControlChars
    bool form_as_is;    // the form shows control characters as they are
  };
  for (const Case& t :
       {Case{"marked", true, false}, Case{"unmarked", false, false}, Case{"as is", true, true}}) {
    SCOPED_TRACE(t.name);
    const bool mark = t.module_marks && !t.form_as_is;
    FormHarness h;
    h.entry.SetControlAttr(0x4F);
    h.entry.SetActiveFieldAttr(0x3F);
    h.entry.MarkControlChars = t.module_marks;
    h.form.control_chars_as_is = t.form_as_is;
    h.entry.InsertMode = true;
    h.Add("XXXX", kRow, kCol, 4);
    h.h.console.Keys({Ctrl('p'), Ctrl('a')});
    h.Edit();

    ASSERT_EQ(h.seen.size(), 3u);
    EXPECT_EQ(h.seen[1].shape, kBlockCursor) << "while waiting for the literal key";
    EXPECT_EQ(h.seen[2].shape, kFatCursor);
    EXPECT_EQ(h.Field(0).EditText(), std::string("\x01   ", 4));
    const auto cell = static_cast<size_t>(kCol - 1);
    EXPECT_EQ(h.Last().line[cell], mark ? 'A' : '\x01');
    EXPECT_EQ(static_cast<uint8_t>(h.Last().attrs[cell]), mark ? 0x4F : 0x3F);
  }
}

TEST(TextFieldEditorTest, EscRestoresTheVariableAndLeavesNoChangeMark) {
  FormHarness h;
  std::string& value = h.Add("XXXXXXXX", kRow, kCol, 8, "KELD");
  h.Add("XXXX", kRow + 2, kCol, 4);
  h.h.console.Type("xyz");
  h.h.console.Key(kEsc);

  EXPECT_EQ(h.Edit(), CmdQuit);
  EXPECT_EQ(value, "KELD");
  EXPECT_FALSE(h.Field(0).HasMark(field_marks::kTextChanged));
  EXPECT_EQ(h.h.screen().ReadChars(kRow, kCol, 8), "KELD    ");
}

TEST(TextFieldEditorTest, LoadingCutsALongVariableToThePicture) {
  FormHarness h;
  std::string& value = h.Add("XXXXXXXX", kRow, kCol, 8, std::string(60, 'q'));
  h.Edit();
  EXPECT_EQ(value, "qqqqqqqq");
}

TEST(TextFieldEditorTest, InsertModeShowsInTheCursorAndTheKeyboardStatus) {
  FormHarness h;
  h.entry.InsertMode = false;
  h.h.screen().SetCursorShape(kHiddenCursor);
  h.Add("XXXX", kRow, kCol, 4);
  h.h.console.Keys({kIns, kIns});
  h.Edit();

  ASSERT_EQ(h.seen.size(), 3u);
  EXPECT_EQ(h.seen[0].shape, kNormalCursor);
  EXPECT_FALSE(h.seen[0].insert_bit);
  EXPECT_EQ(h.seen[1].shape, kFatCursor);
  EXPECT_TRUE(h.seen[1].insert_bit);
  EXPECT_EQ(h.seen[2].shape, kNormalCursor);
  // Ctrl-Break is a key of the field while it is edited, and checked again afterwards.
  EXPECT_FALSE(h.seen[0].break_checking);
  EXPECT_TRUE(h.h.platform.keyboard.BreakChecking());
  EXPECT_EQ(h.h.screen().GetCursorShape(), kHiddenCursor);
}

TEST(TextFieldEditorTest, ConversionLaysAShortValueOutOnThePicture) {
  EXPECT_EQ(EditTextFor(Picture("!!-XX"), "abc"), "AB-c ");
  EXPECT_EQ(EditTextFor(Picture("!!!"), "abc"), "abc");  // as long as the picture: as it is
  EXPECT_EQ(EditTextFor(Picture("!!!!"), "\x84x"), "\x8EX  ");
}

}  // namespace
}  // namespace qcolor
