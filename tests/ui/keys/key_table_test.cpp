/*
 * Checks the byte tables that turn keystrokes into commands, and the calls that read and edit
 * them. A table's area is a run of entries: a length byte counting the bytes after it, the key
 * bytes, then the command; a zero length ends the run. A key is stored as its character byte, or
 * as 0 and its scan code. Built-in tables are compared with listings typed out here and read
 * through GetKeyCommand, which pulls scripted keys from Reader. The AddKeyCommand tests patch a
 * copy of the area and compare all of it, so a stray write shows up.
 */
#include "ui/keys/key_table.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "ui/entry/entry_commands.h"
#include "ui/menu/menu_commands.h"
#include "ui/pick/pick_commands.h"

namespace qcolor {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes into a vector so that two areas compare by value, and so that a copy taken
// before an edit stays as it was.
Bytes AreaOf(const KeyTable& t) {
  return Bytes(t.Area().begin(), t.Area().end());
}

// The whole area a listing describes: its entries, then zeros to the area's end.
Bytes Listing(const Bytes& entries, size_t area) {
  Bytes b = entries;
  // resize would also cut a listing longer than the area, and its zeros would stand in for a
  // forgotten end byte. The size check against `used` in the first test rules out both before the
  // areas are compared.
  b.resize(area, 0);
  return b;
}

// Pins the exact stored bytes. In the first menu entry, 0x03 counts the three bytes after it: 0x00
// 0x48 is the key Up and 0x02 the command. Ctrl-E has a character, so its entry is one byte
// shorter: 0x02, 0x05, 0x02.
TEST(KeyTableTest, BuiltInTablesFollowTheirMarkers) {
  const Bytes menu = {
      0x03, 0x00, 0x48, 0x02, 0x03, 0x00, 0x50, 0x03, 0x03, 0x00, 0x4B, 0x06,  // Up Down Left
      0x03, 0x00, 0x4D, 0x07, 0x03, 0x00, 0x3B, 0x0A, 0x03, 0x00, 0x47, 0x0B,  // Right F1 Home
      0x03, 0x00, 0x4F, 0x0C, 0x02, 0x05, 0x02, 0x02, 0x17, 0x02,              // End ^E ^W
      0x02, 0x18, 0x03, 0x02, 0x1A, 0x03, 0x02, 0x13, 0x06, 0x02, 0x04, 0x07,  // ^X ^Z ^S ^D
      0x02, 0x1B, 0x08, 0x02, 0x0D, 0x09,                                      // Esc Enter
      0x03, 0x11, 0x12, 0x0B, 0x03, 0x11, 0x03, 0x0C,                          // ^Q^R ^Q^C
      0x03, 0x00, 0xEF, 0x0D, 0x03, 0x00, 0xEE, 0x08, 0x03, 0x00, 0xED, 0x0A,  // mouse
      0x00};
  // Nine 4-byte entries, ten 3-byte ones, two sequences and three mouse entries make 36 + 30 + 8 +
  // 12 = 86 bytes, so the end byte stands at offset 86. The editing test below relies on that
  // offset.
  const Bytes pick = {
      0x03, 0x00, 0x48, 0x02, 0x03, 0x00, 0x50, 0x03, 0x03, 0x00, 0x49, 0x04,  // Up Down PgUp
      0x03, 0x00, 0x51, 0x05, 0x03, 0x00, 0x4B, 0x06, 0x03, 0x00, 0x4D, 0x07,  // PgDn Left Right
      0x03, 0x00, 0x3B, 0x0A, 0x03, 0x00, 0x47, 0x0B, 0x03, 0x00, 0x4F, 0x0C,  // F1 Home End
      0x02, 0x05, 0x02, 0x02, 0x17, 0x02, 0x02, 0x18, 0x03, 0x02, 0x1A, 0x03,  // ^E ^W ^X ^Z
      0x02, 0x12, 0x04, 0x02, 0x03, 0x05, 0x02, 0x13, 0x06, 0x02, 0x04, 0x07,  // ^R ^C ^S ^D
      0x02, 0x1B, 0x08, 0x02, 0x0D, 0x09,                                      // Esc Enter
      0x03, 0x11, 0x12, 0x0B, 0x03, 0x11, 0x03, 0x0C,                          // ^Q^R ^Q^C
      0x03, 0x00, 0xEF, 0x0D, 0x03, 0x00, 0xEE, 0x08, 0x03, 0x00, 0xED, 0x0A,  // mouse
      0x00};
  // The first entry has two zero key bytes. They do not end the table, because only a zero in the
  // place of a length byte does that.
  const Bytes entry = {
      0x03, 0x00, 0x00, 44,   0x03, 0x00, 0x0F, 19,   0x03, 0x00, 0x3B, 17,  // ^Break ShTab F1
      0x03, 0x00, 0x47, 4,    0x03, 0x00, 0x48, 25,   0x03, 0x00, 0x49, 27,  // Home Up PgUp
      0x03, 0x00, 0x4B, 6,    0x03, 0x00, 0x4D, 7,    0x03, 0x00, 0x4F, 5,   // Left Right End
      0x03, 0x00, 0x50, 24,   0x03, 0x00, 0x51, 26,   0x03, 0x00, 0x52, 16,  // Down PgDn Ins
      0x03, 0x00, 0x53, 11,   0x03, 0x00, 0x73, 8,    0x03, 0x00, 0x74, 9,   // Del ^Left ^Right
      0x03, 0x00, 0x75, 13,   0x03, 0x00, 0x76, 29,   0x03, 0x00, 0x77, 14,  // ^End ^PgDn ^Home
      0x03, 0x00, 0x84, 28,                                                  // ^PgUp
      0x02, 0x01, 8,    0x02, 0x04, 7,    0x02, 0x05, 25,   0x02, 0x06, 9,   // ^A ^D ^E ^F
      0x02, 0x07, 11,   0x02, 0x08, 10,   0x02, 0x09, 18,   0x02, 0x0A, 43,  // ^G ^H ^I ^J
      0x02, 0x0D, 22,   0x02, 0x10, 2,    0x02, 0x12, 3,    0x02, 0x13, 6,   // ^M ^P ^R ^S
      0x02, 0x14, 15,   0x02, 0x18, 24,   0x02, 0x19, 12,   0x02, 0x1B, 44,  // ^T ^X ^Y Esc
      0x02, 0x7F, 10,                                                        // 0x7F
      0x03, 0x0B, 0x04, 43,   0x03, 0x0B, 0x11, 43,   0x03, 0x11, 0x03, 29,  // ^K^D ^K^Q ^Q^C
      0x03, 0x11, 0x04, 5,    0x03, 0x11, 0x0C, 3,    0x03, 0x11, 0x12, 28,  // ^Q^D ^Q^L ^Q^R
      0x03, 0x11, 0x13, 4,    0x03, 0x11, 0x19, 13,                          // ^Q^S ^Q^Y
      0x03, 0x00, 0xEC, 22,   0x03, 0x00, 0xED, 17,   0x03, 0x00, 0xEE, 44,  // mouse
      0x03, 0x00, 0xEF, 46,                                                  //
      0x02, '-',  21,   0x02, '+',  20,   0x02, ' ',  20,                    // - + blank
      0x00};
  struct Case {
    KeyTable table;
    std::string marker;
    size_t area;
    // A reference to the listings above, which outlive the cases.
    const Bytes& entries;
    size_t used;  // bytes of the built-in entries with the end byte
  } cases[] = {
      {MakeMenuKeyTable(), "menu key array", 90, menu, 73},
      {MakePickKeyTable(), "pick key array", 111, pick, 87},
      {MakeEntryKeyTable(), "entry key array", 240, entry, 185},
  };
  for (const Case& c : cases) {
    // An assertion that stops the test, since the comparisons below mean little if the typed
    // listing has the wrong length.
    ASSERT_EQ(c.entries.size(), c.used) << c.marker;
    EXPECT_EQ(c.table.AreaSize(), c.area) << c.marker;
    EXPECT_EQ(AreaOf(c.table), Listing(c.entries, c.area)) << c.marker;

    // Storage is the marker's length, the marker and then the area. For the menu that is 14, the
    // 14 characters of "menu key array" and 90 area bytes, 105 in all.
    Bytes stored;
    stored.push_back(static_cast<uint8_t>(c.marker.size()));
    stored.insert(stored.end(), c.marker.begin(), c.marker.end());
    const Bytes area = Listing(c.entries, c.area);
    stored.insert(stored.end(), area.begin(), area.end());
    EXPECT_EQ(Bytes(c.table.Storage().begin(), c.table.Storage().end()), stored) << c.marker;
  }
}

// Feeds `GetKeyCommand` a script of key words and records how many it took.
struct Reader {
  // Must hold at least as many keys as the call will read, because front() on an empty deque is
  // undefined.
  std::deque<uint16_t> keys;
  int taken = 0;
  KeyReader Fn() {
    // The function captures `this`, so the Reader has to outlive it and stay where it is while
    // GetKeyCommand runs.
    return [this] {
      ++taken;
      const uint16_t k = keys.front();
      keys.pop_front();
      return k;
    };
  }
};

// Covers the ways a lookup can end: a bound key, a finished or failed sequence, and an unbound
// key. An unbound key gives 1 if it is a character, as "a", blank and 0xFF do here, and 0 if it is
// a control key, 0x7F or a key without a character.
TEST(KeyTableTest, KeysAndTwoKeySequencesBecomeCommands) {
  struct Case {
    const char* what;
    // A key word has the character in its low byte and the scan code in its high byte. 0x1372 is
    // "r", character 0x72, and 0x1352 is "R", character 0x52. The low five bits of both are 0x12,
    // the byte of Ctrl-R, so either letter finishes Ctrl-Q Ctrl-R.
    std::vector<uint16_t> keys;
    uint8_t command;
    int taken;
  } cases[] = {
      {"Up", {keys::kUp}, 2, 1},
      {"Enter", {keys::kEnter}, 9, 1},
      {"Ctrl-E", {keys::Ctrl('E')}, 2, 1},
      {"left button", {keys::kMouseLeft}, 13, 1},
      {"both buttons", {keys::kMouseBoth}, 10, 1},
      {"Ctrl-Q Ctrl-R", {keys::Ctrl('Q'), keys::Ctrl('R')}, 11, 2},
      {"Ctrl-Q r", {keys::Ctrl('Q'), 0x1372}, 11, 2},
      {"Ctrl-Q R", {keys::Ctrl('Q'), 0x1352}, 11, 2},
      {"Ctrl-Q c", {keys::Ctrl('Q'), 0x2E63}, 12, 2},
      {"Ctrl-Q X: both consumed", {keys::Ctrl('Q'), 0x2D58}, 0, 2},
      {"Ctrl-Q Up", {keys::Ctrl('Q'), keys::kUp}, 0, 2},
      {"a", {0x1E61}, 1, 1},
      {"blank", {keys::kSpace}, 1, 1},
      {"0xFF", {0x00FF}, 1, 1},
      {"0x7F", {0x0E7F}, 0, 1},
      {"Ctrl-A", {keys::Ctrl('A')}, 0, 1},
      {"F9", {keys::F(9)}, 0, 1},
      {"Tab", {keys::kTab}, 0, 1},
  };
  const KeyTable menu = MakeMenuKeyTable();
  for (const Case& c : cases) {
    Reader r{{c.keys.begin(), c.keys.end()}};
    r.keys.push_back(keys::kEsc);  // must not be read
    uint16_t last = 0;
    EXPECT_EQ(GetKeyCommand(menu, r.Fn(), last), c.command) << c.what;
    // A second key that completes no sequence is still used up, so Ctrl-Q X counts two keys and
    // gives 0, and X does not reach the next call.
    EXPECT_EQ(r.taken, c.taken) << c.what;
    // The caller gets the last key word as it was read. After Ctrl-Q r it is 0x1372, not the
    // Ctrl-R it was matched as.
    EXPECT_EQ(last, c.keys.back()) << c.what;
  }
}

// What each key of the built-in tables does, as the user presses it.
TEST(KeyTableTest, BuiltInKeysGiveTheirCommands) {
  using namespace keys;
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    uint8_t command;
  };
  // Together with the byte listings above, these cases tie the named commands to their numbers: Up
  // is stored with command 2 there and must give MenuUp here.
  const std::vector<Case> menu = {
      {"Up", {kUp}, MenuUp},
      {"Down", {kDown}, MenuDown},
      {"Left", {kLeft}, MenuLeft},
      {"Right", {kRight}, MenuRight},
      {"F1", {kF1}, MenuHelp},
      {"Home", {kHome}, MenuHome},
      {"End", {kEnd}, MenuEnd},
      {"Ctrl-E", {Ctrl('E')}, MenuUp},
      {"Ctrl-W", {Ctrl('W')}, MenuUp},
      {"Ctrl-X", {Ctrl('X')}, MenuDown},
      {"Ctrl-Z", {Ctrl('Z')}, MenuDown},
      {"Ctrl-S", {Ctrl('S')}, MenuLeft},
      {"Ctrl-D", {Ctrl('D')}, MenuRight},
      {"Esc", {kEsc}, MenuEscape},
      {"Enter", {kEnter}, MenuSelect},
      {"Ctrl-Q Ctrl-R", {Ctrl('Q'), Ctrl('R')}, MenuHome},
      {"Ctrl-Q Ctrl-C", {Ctrl('Q'), Ctrl('C')}, MenuEnd},
      {"left button", {kMouseLeft}, MenuClick},
      {"right button", {kMouseRight}, MenuEscape},
      {"both buttons", {kMouseBoth}, MenuHelp},
      {"PgDn is not a menu key", {kPgDn}, MenuNone},
      {"a letter", {0x1E61}, MenuCharacter},
  };
  // Ctrl-R and Ctrl-C are bound here both alone and after Ctrl-Q, with different commands. Ctrl-R
  // alone is page up, while Ctrl-Q Ctrl-R is home, so the lookup must keep track of the key that
  // came first.
  const std::vector<Case> pick = {
      {"Up", {kUp}, PickUp},
      {"Down", {kDown}, PickDown},
      {"PgUp", {kPgUp}, PickPageUp},
      {"PgDn", {kPgDn}, PickPageDown},
      {"Left", {kLeft}, PickLeft},
      {"Right", {kRight}, PickRight},
      {"F1", {kF1}, PickHelp},
      {"Home", {kHome}, PickHome},
      {"End", {kEnd}, PickEnd},
      {"Ctrl-E", {Ctrl('E')}, PickUp},
      {"Ctrl-W", {Ctrl('W')}, PickUp},
      {"Ctrl-X", {Ctrl('X')}, PickDown},
      {"Ctrl-Z", {Ctrl('Z')}, PickDown},
      {"Ctrl-R", {Ctrl('R')}, PickPageUp},
      {"Ctrl-C", {Ctrl('C')}, PickPageDown},
      {"Ctrl-S", {Ctrl('S')}, PickLeft},
      {"Ctrl-D", {Ctrl('D')}, PickRight},
      {"Esc", {kEsc}, PickQuit},
      {"Enter", {kEnter}, PickSelect},
      {"Ctrl-Q Ctrl-R", {Ctrl('Q'), Ctrl('R')}, PickHome},
      {"Ctrl-Q Ctrl-C", {Ctrl('Q'), Ctrl('C')}, PickEnd},
      {"left button", {kMouseLeft}, PickMouse},
      {"right button", {kMouseRight}, PickQuit},
      {"both buttons", {kMouseBoth}, PickHelp},
      {"blank", {kSpace}, PickChar},
  };
  // Tab and Ctrl-I, or Enter and Ctrl-M, expect the same command because they produce the same
  // character, 9 or 13, and an entry for a character holds no scan code. Blank, "-" and "+" have
  // entries of their own here, so they do not fall back to the plain character command as blank
  // does in the other two tables.
  const std::vector<Case> entry = {
      {"Ctrl-Break", {kCtrlBreak}, CmdQuit},
      {"Shift-Tab", {kShiftTab}, CmdBackTab},
      {"F1", {kF1}, CmdHelp},
      {"Home", {kHome}, CmdHome},
      {"Up", {kUp}, CmdUp},
      {"PgUp", {kPgUp}, CmdPrevPage},
      {"Left", {kLeft}, CmdLeft},
      {"Right", {kRight}, CmdRight},
      {"End", {kEnd}, CmdEnd},
      {"Down", {kDown}, CmdDown},
      {"PgDn", {kPgDn}, CmdNextPage},
      {"Ins", {kIns}, CmdInsert},
      {"Del", {kDel}, CmdDelChar},
      {"Ctrl-Left", {kCtrlLeft}, CmdWordLeft},
      {"Ctrl-Right", {kCtrlRight}, CmdWordRight},
      {"Ctrl-End", {kCtrlEnd}, CmdDelToEnd},
      {"Ctrl-PgDn", {kCtrlPgDn}, CmdLastField},
      {"Ctrl-Home", {kCtrlHome}, CmdDelToStart},
      {"Ctrl-PgUp", {kCtrlPgUp}, CmdFirstField},
      {"Ctrl-A", {Ctrl('A')}, CmdWordLeft},
      {"Ctrl-D", {Ctrl('D')}, CmdRight},
      {"Ctrl-E", {Ctrl('E')}, CmdUp},
      {"Ctrl-F", {Ctrl('F')}, CmdWordRight},
      {"Ctrl-G", {Ctrl('G')}, CmdDelChar},
      {"Backspace", {kBackspace}, CmdBackspace},
      {"Ctrl-H", {Ctrl('H')}, CmdBackspace},
      {"Tab", {kTab}, CmdTab},
      {"Ctrl-I", {Ctrl('I')}, CmdTab},
      {"Ctrl-Enter", {kCtrlEnter}, CmdDone},
      {"Ctrl-J", {Ctrl('J')}, CmdDone},
      {"Enter", {kEnter}, CmdEnter},
      {"Ctrl-M", {Ctrl('M')}, CmdEnter},
      {"Ctrl-P", {Ctrl('P')}, CmdCtrlChar},
      {"Ctrl-R", {Ctrl('R')}, CmdRestore},
      {"Ctrl-S", {Ctrl('S')}, CmdLeft},
      {"Ctrl-T", {Ctrl('T')}, CmdDelWord},
      {"Ctrl-X", {Ctrl('X')}, CmdDown},
      {"Ctrl-Y", {Ctrl('Y')}, CmdDelField},
      {"Esc", {kEsc}, CmdQuit},
      {"Ctrl-Backspace", {kCtrlBackspace}, CmdBackspace},
      {"Ctrl-K Ctrl-D", {Ctrl('K'), Ctrl('D')}, CmdDone},
      {"Ctrl-K Ctrl-Q", {Ctrl('K'), Ctrl('Q')}, CmdDone},
      {"Ctrl-Q Ctrl-C", {Ctrl('Q'), Ctrl('C')}, CmdLastField},
      {"Ctrl-Q Ctrl-D", {Ctrl('Q'), Ctrl('D')}, CmdEnd},
      {"Ctrl-Q Ctrl-L", {Ctrl('Q'), Ctrl('L')}, CmdRestore},
      {"Ctrl-Q Ctrl-R", {Ctrl('Q'), Ctrl('R')}, CmdFirstField},
      {"Ctrl-Q Ctrl-S", {Ctrl('Q'), Ctrl('S')}, CmdHome},
      {"Ctrl-Q Ctrl-Y", {Ctrl('Q'), Ctrl('Y')}, CmdDelToEnd},
      {"middle button", {kMouseMiddle}, CmdEnter},
      {"both buttons", {kMouseBoth}, CmdHelp},
      {"right button", {kMouseRight}, CmdQuit},
      {"left button", {kMouseLeft}, CmdMouse},
      {"-", {kMinus}, CmdDecChoice},
      {"+", {kPlus}, CmdIncChoice},
      {"blank", {kSpace}, CmdIncChoice},
      {"a letter", {0x1E61}, CmdChar},
      {"Ctrl-K then a letter that ends no sequence", {Ctrl('K'), 0x2C7A}, CmdNone},
  };
  // Pairs a table with its cases, so that one loop can run the three lists and name the table in a
  // failure.
  const struct {
    const char* name;
    KeyTable table;
    const std::vector<Case>& cases;
  } tables[] = {
      {"menu", MakeMenuKeyTable(), menu},
      {"pick", MakePickKeyTable(), pick},
      {"entry", MakeEntryKeyTable(), entry},
  };
  for (const auto& t : tables) {
    for (const Case& c : t.cases) {
      Reader r{{c.keys.begin(), c.keys.end()}};
      uint16_t last = 0;
      EXPECT_EQ(GetKeyCommand(t.table, r.Fn(), last), c.command) << t.name << ": " << c.what;
      // A script holds just the keys its case needs, so an empty queue means that both keys of a
      // sequence were taken.
      EXPECT_TRUE(r.keys.empty()) << t.name << ": " << c.what;
    }
  }
}

// Folding letters to control keys on the first key would make typed text run commands. With Ctrl-R
// as the only binding, "r" must give 1, the character command, and not 5.
TEST(KeyTableTest, OnlyTheSecondKeyOfASequenceIsFolded) {
  KeyTable t("test key array", 40, {0x02, 0x12, 0x05, 0x00});  // Ctrl-R alone
  Reader r{{0x1372}};  // r as a first key is a character, not Ctrl-R
  uint16_t last = 0;
  EXPECT_EQ(GetKeyCommand(t, r.Fn(), last), 1);

  // The entry screens' Ctrl-K sequences and Ctrl-Break.
  const KeyTable entry = MakeEntryKeyTable();
  // In the first case 0x2064 is "d", character 0x64. As a second key it folds to 0x04 and matches
  // the entry 0x0B 0x04, command 43. In the last two, "-" has an entry of its own and gives 21,
  // while "a" has none and gives 1.
  struct Case {
    std::vector<uint16_t> keys;
    uint8_t command;
  } cases[] = {
      {{keys::Ctrl('K'), 0x2064}, 43},  // Ctrl-K d
      {{keys::Ctrl('K'), keys::Ctrl('Q')}, 43},
      {{keys::kCtrlBreak}, 44},
      {{keys::kCtrlEnter}, 43},
      {{0x0C2D}, 21},  // "-"
      {{0x1E61}, 1},
  };
  for (const Case& c : cases) {
    Reader er{{c.keys.begin(), c.keys.end()}};
    EXPECT_EQ(GetKeyCommand(entry, er.Fn(), last), c.command) << std::hex << c.keys.back();
    EXPECT_TRUE(er.keys.empty());
  }
}

// The steps build on each other: `want` follows the expected area through all the edits, so their
// order and offsets matter.
TEST(KeyTableTest, AddChangeRemoveAndReuse) {
  KeyTable pick = MakePickKeyTable();
  const Bytes builtin = AreaOf(pick);

  // Space is new: a 3-byte entry where the end byte stood.
  ASSERT_TRUE(AddKeyCommand(pick, 14, 1, keys::kSpace));
  // The new entry takes offsets 86 to 88, starting on the old end byte. Offset 89 was already zero
  // as part of the unused area, and it now ends the table.
  Bytes want = builtin;
  want[86] = 0x02;
  want[87] = 0x20;
  want[88] = 14;
  EXPECT_EQ(AreaOf(pick), want);

  // Again with another command: only the command byte changes.
  ASSERT_TRUE(AddKeyCommand(pick, 15, 1, keys::kSpace));
  want[88] = 15;
  EXPECT_EQ(AreaOf(pick), want);

  // Command 0 removes it: the key bytes become 0xFF and it never matches again.
  ASSERT_TRUE(AddKeyCommand(pick, 0, 1, keys::kSpace));
  // The length byte at 86 stays 2, so a walk through the table can still step over the dead entry
  // to what follows it.
  want[87] = 0xFF;
  want[88] = 0;
  EXPECT_EQ(AreaOf(pick), want);
  Reader r{{keys::kSpace}};
  uint16_t last = 0;
  // With its entry gone, blank is an ordinary character again and gives 1.
  EXPECT_EQ(GetKeyCommand(pick, r.Fn(), last), 1);

  // A binding of the same size reuses the removed entry; the table does not grow.
  ASSERT_TRUE(AddKeyCommand(pick, 16, 1, 0x2D78));  // x
  // The dead entry has one key byte, and so does "x", whose low byte is 0x78. The entry can be
  // filled in place.
  want[87] = 'x';
  want[88] = 16;
  EXPECT_EQ(AreaOf(pick), want);

  // Two keys, and a key without a character: 0 and its scan code.
  ASSERT_TRUE(AddKeyCommand(pick, 17, 2, keys::Ctrl('K'), keys::F(5)));
  // The length is 4: one byte for Ctrl-K, two for F5 and one for the command. The entry runs from
  // 89 to 93, which leaves offset 94 as the end byte.
  want[89] = 0x04;
  want[90] = 0x0B;
  want[91] = 0x00;
  want[92] = 0x3F;
  want[93] = 17;
  EXPECT_EQ(AreaOf(pick), want);
  Reader seq{{keys::Ctrl('K'), keys::F(5)}};
  EXPECT_EQ(GetKeyCommand(pick, seq.Fn(), last), 17);

  // Removing a built-in entry in the middle keeps the rest in place.
  ASSERT_TRUE(AddKeyCommand(pick, 0, 1, keys::kEsc));
  // Nine 4-byte and eight 3-byte entries come before Esc, so its entry starts at 36 + 24 = 60,
  // with the key byte at 61 and the command at 62.
  want[61] = 0xFF;
  want[62] = 0;
  EXPECT_EQ(AreaOf(pick), want);
  Reader esc{{keys::kEsc}};
  // Esc gives 0 where blank gave 1, because an unbound control key does not count as a character.
  EXPECT_EQ(GetKeyCommand(pick, esc.Fn(), last), 0);
}

// No binding may be the beginning of another. A lookup stops at the first complete match, so of
// two such bindings the longer could not be reached. The first case would put the short one in
// after the long one, the next two the other way round.
TEST(KeyTableTest, RefusedBindingsLeaveTheTableAsItWas) {
  struct Case {
    const char* what;
    // The number of keys in the binding: 1 or 2 are accepted, 0 and 3 refused. With 1, key2 is
    // just a filler.
    int count;
    uint16_t key1, key2;
  } cases[] = {
      {"Ctrl-Q alone begins Ctrl-Q Ctrl-R", 1, keys::Ctrl('Q'), 0},
      {"Ctrl-E Ctrl-Q would start with Ctrl-E", 2, keys::Ctrl('E'), keys::Ctrl('Q')},
      {"Up Down would start with Up", 2, keys::kUp, keys::kDown},
      {"no keys", 0, keys::kEsc, 0},
      {"three keys", 3, keys::Ctrl('Q'), keys::Ctrl('R')},
  };
  for (const Case& c : cases) {
    // A fresh table for each case, so that a binding wrongly accepted in one cannot affect the
    // next.
    KeyTable menu = MakeMenuKeyTable();
    const Bytes before = AreaOf(menu);
    EXPECT_FALSE(AddKeyCommand(menu, 5, c.count, c.key1, c.key2)) << c.what;
    EXPECT_EQ(AreaOf(menu), before) << c.what;
  }
}

// An entry fits only if the end byte still fits after it. Without that byte a walk through the
// table would run past the area.
TEST(KeyTableTest, AFullAreaRefusesAndKeepsItsEndByte) {
  // 12 bytes: one 3-byte entry and the end byte leave 8 free.
  KeyTable t("test key array", 12, {0x02, 'a', 5, 0x00});
  ASSERT_TRUE(AddKeyCommand(t, 6, 2, keys::kF1, keys::kF2));  // 6 bytes, and the end byte
  const Bytes full = AreaOf(t);
  // The length 5 covers four key bytes and the command. The entries fill offsets 0 to 8, so offset
  // 9 is the end byte.
  EXPECT_EQ(full, (Bytes{0x02, 'a', 5, 0x05, 0x00, 0x3B, 0x00, 0x3C, 6, 0x00, 0x00, 0x00}));

  // Three bytes are left; an entry of one key byte needs three and the end byte a fourth.
  EXPECT_FALSE(AddKeyCommand(t, 7, 1, 0x3062));  // b
  // A 3-byte entry would fill offsets 9 to 11 exactly and leave no place for the end byte. F3
  // needs four bytes and does not fit at all.
  EXPECT_EQ(AreaOf(t), full);
  EXPECT_FALSE(AddKeyCommand(t, 7, 1, keys::kF3));
  EXPECT_EQ(AreaOf(t), full);

  // Changing what is there still works in a full area.
  EXPECT_TRUE(AddKeyCommand(t, 9, 1, 0x1E61));
  Reader r{{0x1E61}};
  uint16_t last = 0;
  EXPECT_EQ(GetKeyCommand(t, r.Fn(), last), 9);
}

}  // namespace
}  // namespace qcolor
