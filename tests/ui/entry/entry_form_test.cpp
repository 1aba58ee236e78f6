#include <gtest/gtest.h>

#include <algorithm>

#include "form_harness.h"

namespace qcolor {
namespace {

using test::FormHarness;
using namespace keys;

// Three fields, one per row: rows 2, 4 and 6.
void ThreeRows(FormHarness& h, uint8_t wrap) {
  h.entry.SetWrapMode(h.form, wrap);
  for (int row : {2, 4, 6}) h.Add("XXXX", row, 10, 4);
}

TEST(EntryFormTest, TabAndShiftTabAtTheEdgesFollowTheWrapMode) {
  struct Case {
    uint8_t wrap;
    int start;
    uint16_t key;
    uint8_t result;  // the command that ended the form
    int row;         // where the cursor stood at the end when the form went on
  };
  const Case cases[] = {
      {0, 0, kTab, CmdUser0, 4},         {1, 1, kEnter, CmdUser0, 6},
      {1, 2, kShiftTab, CmdUser0, 4},    {0, 2, kTab, CmdUser0, 6},
      {0, 0, kShiftTab, CmdUser0, 2},    {1, 2, kTab, CmdUser0, 2},
      {1, 0, kShiftTab, CmdUser0, 6},    {2, 2, kTab, CmdNextPage, 0},
      {2, 0, kShiftTab, CmdPrevPage, 0}, {1, 0, kCtrlPgDn, CmdUser0, 6},
      {1, 2, Ctrl('q'), CmdUser0, 2},  // with 'r' below: Ctrl-Q R, the first field
      {1, 1, kPgDn, CmdNextPage, 0},     {1, 1, kPgUp, CmdPrevPage, 0},
      {1, 3, kTab, CmdUser0, 4},  // a start beyond the last field starts at 0
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message()
                 << "wrap " << int{t.wrap} << " start " << t.start << " key " << std::hex << t.key);
    FormHarness h;
    ThreeRows(h, t.wrap);
    h.h.console.Key(t.key);
    if (t.key == Ctrl('q')) h.h.console.Type("r");
    EXPECT_EQ(h.Edit(t.start), t.result);
    if (t.row != 0) {
      EXPECT_EQ(h.Last().row, t.row);
    }
  }
}

TEST(EntryFormTest, TheWayBackIntoAFieldPlacesTheCursor) {
  struct Case {
    const char* name;
    std::string picture;
    int width;
    uint16_t key;
    int col;
  };
  const Case cases[] = {
      {"Left: from the right", "XXXXXXXX", 8, kLeft, 17},
      {"Left into a scrolling field: at its width", std::string(50, 'X'), 43, kLeft, 52},
      {"Ctrl-Left: at the last word", "XXXXXXXX", 8, kCtrlLeft, 13},
      {"Shift-Tab: at the last subfield", "XX-XXXXX", 8, kShiftTab, 13},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    FormHarness h;
    h.Add(t.picture, 2, 10, t.width, "AB CD");
    h.Add("XXXX", 4, 10, 4);
    h.h.console.Key(t.key);
    h.Edit(1);
    EXPECT_EQ(h.Last().row, 2);
    EXPECT_EQ(h.Last().col, t.col);
  }
}

TEST(EntryFormTest, UpAndDownGoByRowsAndColumns) {
  // Row 2: fields 0 (column 5) and 1 (column 30); row 4: fields 2 and 3 likewise.
  struct Case {
    int start;
    uint16_t key;
    bool protect_3;
    int row, col;
  };
  const Case cases[] = {
      {1, kDown, false, 4, 30}, {0, kDown, false, 4, 5}, {3, kUp, false, 2, 30},
      {2, kUp, false, 2, 5},    {1, kDown, true, 4, 5},  {3, kDown, false, 2, 5},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << "start " << t.start << " key " << std::hex << t.key);
    FormHarness h;
    h.entry.SetWrapMode(h.form, 1);
    for (int row : {2, 4})
      for (int col : {5, 30}) h.Add("XXXX", row, col, 4);
    if (t.protect_3) h.Field(3).options |= field_options::kProtected;
    h.h.console.Key(t.key);
    h.Edit(t.start);
    EXPECT_EQ(h.Last().row, t.row);
    EXPECT_EQ(h.Last().col, t.col);
  }
}

TEST(EntryFormTest, EnterInTheOnlyFieldEndsTheForm) {
  FormHarness h;
  std::string& value = h.Add("XXXX", 3, 3, 4);
  h.h.console.Type("ab");
  h.h.console.Key(kEnter);
  EXPECT_EQ(h.Edit(), CmdNextPage);
  EXPECT_EQ(value, "ab");  // the default options trim the text
}

TEST(EntryFormTest, ABlankRequiredFieldHoldsTheFormBack) {
  FormHarness h;
  h.entry.SetEntryBeep(h.form, true);
  h.entry.SetWrapMode(h.form, 1);
  h.Add("XXXX", 2, 10, 4, "abc");
  h.entry.SetRequired(true);
  std::string& needed = h.Add("XXXX", 4, 10, 4);

  // Accepting the form from the first field takes the cursor to the blank required one;
  // Enter there stays in it; once filled in the form is accepted.
  h.h.console.Key(kCtrlEnter);
  h.h.console.Key(kEnter);
  h.h.console.Type("z");
  h.h.console.Key(kCtrlEnter);
  EXPECT_EQ(h.Edit(), CmdDone);
  EXPECT_EQ(needed, "z");
  EXPECT_EQ(h.Beeps(), 2u);
  ASSERT_GE(h.seen.size(), 3u);
  EXPECT_EQ(h.seen[1].row, 4);
  EXPECT_EQ(h.seen[2].row, 4);
}

TEST(EntryFormTest, TwoKeySequences) {
  struct Case {
    char second;
    uint8_t result;
    size_t beeps;
  };
  for (const Case& t : {Case{'d', CmdDone, 0}, Case{'z', CmdUser0, 1}}) {
    SCOPED_TRACE(t.second);
    FormHarness h;
    h.entry.SetEntryBeep(h.form, true);
    std::string& value = h.Add("XXXX", 2, 10, 4, "ab");
    h.h.console.Key(Ctrl('k'));
    h.h.console.Type(std::string(1, t.second));
    EXPECT_EQ(h.Edit(), t.result);
    EXPECT_EQ(value, "ab");  // the second key is not typed
    EXPECT_EQ(h.Beeps(), t.beeps);
  }
}

TEST(EntryFormTest, AReadOnlyFormTakesNoTyping) {
  FormHarness h;
  h.entry.SetEntryBeep(h.form, true);
  h.Add("XXXX", 2, 10, 4, "ab");
  h.h.console.Type("x");
  h.h.console.Key(kEnd);
  EXPECT_EQ(h.Edit(0, true), CmdUser0);
  EXPECT_EQ(h.Field(0).EditText(), "ab  ");
  EXPECT_EQ(h.Last().col, 12);  // moves are allowed
  EXPECT_EQ(h.Beeps(), 1u);
}

TEST(EntryFormTest, TheMouseGoesToTheFieldOrPromptUnderIt) {
  FormHarness h;
  h.entry.mouse_enabled = true;
  h.entry.SetWrapMode(h.form, 1);
  std::string a, b;
  h.entry.AddTextField(h.form, "Name: ", 2, 2, "XXXX", 2, 10, 4, 0, nullptr, a);
  h.entry.SetClickExits(true);
  h.entry.AddTextField(h.form, "Desc: ", 4, 2, "XXXX", 4, 10, 4, 0, nullptr, b);

  HeadlessConsole& c = h.h.console;
  c.Click(3, 4);    // the second field's prompt
  c.Click(50, 20);  // nothing there
  c.Click(11, 2);   // the first field
  c.Click(12, 4);   // the second again
  c.Click(12, 4);   // and once more while it is current: it exits on a click
  EXPECT_EQ(h.Edit(), CmdClick);
  ASSERT_EQ(h.seen.size(), 5u);
  EXPECT_EQ(h.seen[1].row, 4);
  EXPECT_EQ(h.seen[2].row, 4);
  EXPECT_EQ(h.seen[3].row, 2);
  EXPECT_EQ(h.seen[4].row, 4);
}

// Options given with a field are that field's alone: the module's defaults stay as they
// are for the fields added after it.
TEST(EntryFormTest, AFieldsOptionsAreItsOwn) {
  FormHarness h;
  h.entry.SetWrapMode(h.form, 1);
  h.entry.SetFieldAttr(0x17);
  h.entry.SetActiveFieldAttr(0x1F);
  const FieldDefaults defaults = h.entry.defaults;
  std::string kept = " ab", trimmed = " ab", shown = "cd";
  h.entry.AddTextField(
      h.form, "", 0, 0, "XXXX", 2, 10, 4, 0, nullptr, kept,
      {.field_attr = 0x2F, .active_attr = 0x4E, .trim_blanks = false, .click_exits = true});
  h.entry.AddTextField(h.form, "", 0, 0, "XXXX", 4, 10, 4, 0, nullptr, trimmed);
  h.entry.AddTextField(h.form, "", 0, 0, "XXXX", 6, 10, 4, 0, nullptr, shown, {.protect = true});
  EXPECT_EQ(h.entry.defaults, defaults);

  const EntryField& own = h.Field(0);
  EXPECT_EQ(own.protected_field_attr, 0x2F);
  EXPECT_TRUE(own.HasMark(field_marks::kClickExits));
  EXPECT_FALSE(h.Field(1).HasMark(field_marks::kClickExits));

  // Tab from the second field passes the protected third and wraps to the first.
  h.h.console.Keys({kTab, kTab});
  h.Edit();
  ASSERT_EQ(h.seen.size(), 3u);
  EXPECT_EQ(h.seen[1].row, 4);
  EXPECT_EQ(h.seen[2].row, 2);
  const auto cell = static_cast<size_t>(10 - 1);
  EXPECT_EQ(static_cast<uint8_t>(h.seen[0].attrs[cell]), 0x4E);  // current
  EXPECT_EQ(static_cast<uint8_t>(h.seen[1].attrs[cell]), 0x1F);
  EXPECT_EQ(static_cast<uint8_t>(h.h.screen().At(2, 10).attr), 0x2F);
  EXPECT_EQ(static_cast<uint8_t>(h.h.screen().At(6, 10).attr), 0x17);
  EXPECT_EQ(kept, " ab");  // not trimmed
  EXPECT_EQ(trimmed, "ab");
}

// A form's own bindings come before the entry key table's, for that form alone; keys that
// only begin one of them go on to the entry key table.
TEST(EntryFormTest, AFormsOwnKeysComeFirst) {
  struct Case {
    std::vector<uint16_t> keys;
    uint8_t result;
    const char* value;
  };
  // F9 ends every form of the harness with CmdUser0 from the entry key table.
  using test::kStop;
  constexpr uint8_t kUser1 = CmdUser0 + 1, kUser2 = CmdUser0 + 2;
  const Case cases[] = {
      {{kStop}, kUser1, "ab"},
      {{Ctrl('k'), 'x'}, kUser2, "ab"},
      {{Ctrl('k'), 'd'}, CmdDone, "ab"},
      {{kEnd, 'z', kStop}, kUser1, "abz"},
  };
  for (const Case& t : cases) {
    FormHarness h;
    const std::vector<uint8_t> table(h.entry.EntryKeyTable().Area().begin(),
                                     h.entry.EntryKeyTable().Area().end());
    std::string& value = h.Add("XXXX", 2, 10, 4, "ab");
    ASSERT_TRUE(h.entry.AddFormCommand(h.form, kUser1, 1, kStop));
    ASSERT_TRUE(h.entry.AddFormCommand(h.form, kUser2, 2, Ctrl('k'), Ctrl('x')));
    EXPECT_FALSE(h.entry.AddFormCommand(h.form, CmdChar, 1, kF10));
    for (uint16_t key : t.keys) h.h.console.Key(key);
    EXPECT_EQ(h.Edit(), t.result);
    EXPECT_EQ(value, t.value);
    EXPECT_TRUE(std::ranges::equal(h.entry.EntryKeyTable().Area(), table));

    h.entry.InitEntryScreen(h.form);  // the form's bindings go with it
    h.Add("XXXX", 2, 10, 4);
    EXPECT_EQ(h.Edit(), CmdUser0);
  }
}

TEST(EntryFormTest, AddEntryCommandReusesARemovedBinding) {
  FormHarness h;  // binds F9 already
  const auto used = [&] {
    auto area = h.entry.EntryKeyTable().Area();
    size_t pos = 0;
    while (area[pos] != 0) pos += area[pos] + 1u;
    return pos;
  };
  const size_t before = used();
  ASSERT_TRUE(h.entry.AddEntryCommand(34, 1, kF10));
  const size_t with_f10 = used();
  EXPECT_EQ(with_f10, before + 4);
  const auto entry = h.entry.EntryKeyTable().Area().subspan(before, 4);

  ASSERT_TRUE(h.entry.AddEntryCommand(0, 1, kF10));
  EXPECT_EQ(std::vector<uint8_t>(entry.begin(), entry.end()),
            (std::vector<uint8_t>{3, 0xFF, 0xFF, 0}));
  ASSERT_TRUE(h.entry.AddEntryCommand(34, 1, kF10));
  EXPECT_EQ(used(), with_f10);
  EXPECT_EQ(std::vector<uint8_t>(entry.begin(), entry.end()),
            (std::vector<uint8_t>{3, 0, 0x44, 34}));
}

TEST(EntryFormTest, FatalErrorsEndTheProgram) {
  struct Case {
    const char* name;
    int col, width;
    bool initialised;
    size_t heap_room;  // 0 for no limit
    uint16_t code;
    const char* message;
  };
  const Case cases[] = {
      {"not initialised", 10, 4, false, 0, 0, ""},
      {"out of the window", 78, 4, true, 0, 2, "Number is out of range."},
      {"no memory", 10, 4, true, 64, 3, "Insufficient memory"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    FormHarness h;
    int exit_code = -1;
    std::vector<std::pair<uint16_t, std::string>> reported;
    h.entry.fatal_exit = [&](int code) { exit_code = code; };
    if (!t.initialised) h.form.mark = 0;
    h.form.error_hook = [&](EntryScreen&, uint16_t code, std::string_view message) {
      reported.emplace_back(code, std::string(message));
    };
    Heap& heap = h.h.platform.heap;
    const size_t level = heap.Used();
    if (t.heap_room != 0) heap.SetBound(level + t.heap_room);
    std::string value;
    EXPECT_FALSE(
        h.entry.AddTextField(h.form, "Prompt", 1, 1, "", 1, t.col, t.width, 0, nullptr, value));
    EXPECT_EQ(exit_code, 1);
    EXPECT_EQ(h.form.count, 0);
    EXPECT_EQ(heap.Used(), level);
    if (*t.message == '\0') {
      EXPECT_TRUE(reported.empty());  // an empty message only beeps
      EXPECT_EQ(h.Beeps(), 1u);
    } else {
      ASSERT_EQ(reported.size(), 1u);
      EXPECT_EQ(reported[0].first, t.code);
      EXPECT_EQ(reported[0].second, t.message);
    }
  }
}

TEST(EntryFormTest, TooManyFields) {
  test::HeadlessEditor h(25, 4 * 1024 * 1024);
  EntrySystem& entry = h.editor.entry;
  EntryScreen form;
  entry.InitEntryScreen(form);
  int exit_code = -1;
  entry.fatal_exit = [&](int code) { exit_code = code; };
  std::string value;
  for (int i = 0; i < kMaxEntryFields; ++i)
    ASSERT_TRUE(entry.AddTextField(form, "", 0, 0, "X", 1, 1, 1, 0, nullptr, value));
  EXPECT_FALSE(entry.AddTextField(form, "", 0, 0, "X", 1, 1, 1, 0, nullptr, value));
  EXPECT_EQ(exit_code, 1);
  EXPECT_EQ(form.count, kMaxEntryFields);
}

TEST(EntryFormTest, DisposingFreesEveryField) {
  FormHarness h;
  Heap& heap = h.h.platform.heap;
  const size_t level = heap.Used();
  h.Add("XXXX", 2, 10, 4, "ab");
  h.Add(std::string(50, 'X'), 4, 10, 43, "cd");
  EXPECT_GT(heap.Used(), level);
  h.entry.DisposeEntryScreen(h.form);
  EXPECT_EQ(heap.Used(), level);
  EXPECT_EQ(h.form.count, 0);
  EXPECT_EQ(h.form.mark, kEntryScreenMark);
}

}  // namespace
}  // namespace qcolor
