// The built-in bindings of the three key tables.  Their order is the order of the entries
// in each table, which a lookup walks from the top.
#include "platform/key_codes.h"
#include "ui/entry/entry_commands.h"
#include "ui/keys/key_table.h"
#include "ui/menu/menu_commands.h"
#include "ui/pick/pick_commands.h"

namespace qcolor {

using namespace keys;

// Each function here lists its bindings as a constant array and hands it to the KeyTable
// constructor, which packs them in order through AddKeyCommand. An entry takes its key bytes plus
// two: 3 bytes for one character, 4 for a scan code key or two characters. The area size must also
// leave room for the closing 0, because the constructor ignores AddKeyCommand's result and a
// refused binding is left out. No key may be bound alone and also begin a pair, so Ctrl-Q, which
// opens pairs in these tables, has no command of its own.
KeyTable MakeMenuKeyTable() {
  static constexpr KeyBinding kBindings[] = {
      {kUp, MenuUp},
      {kDown, MenuDown},
      {kLeft, MenuLeft},
      {kRight, MenuRight},
      {kF1, MenuHelp},
      {kHome, MenuHome},
      {kEnd, MenuEnd},
      {Ctrl('E'), MenuUp},
      {Ctrl('W'), MenuUp},
      {Ctrl('X'), MenuDown},
      {Ctrl('Z'), MenuDown},
      {Ctrl('S'), MenuLeft},
      {Ctrl('D'), MenuRight},
      {kEsc, MenuEscape},
      {kEnter, MenuSelect},
      {Ctrl('Q'), Ctrl('R'), MenuHome},
      {Ctrl('Q'), Ctrl('C'), MenuEnd},
      {kMouseLeft, MenuClick},
      {kMouseRight, MenuEscape},
      {kMouseBoth, MenuHelp},
  };
  // Twenty bindings of at most 4 bytes and the end byte come to 81, which fits in 90.
  return KeyTable("menu key array", 90, kBindings);
}

KeyTable MakePickKeyTable() {
  // Ctrl-R pages up when pressed alone but goes to PickHome after Ctrl-Q; the two don't clash, as
  // their first key bytes differ.
  static constexpr KeyBinding kBindings[] = {
      {kUp, PickUp},
      {kDown, PickDown},
      {kPgUp, PickPageUp},
      {kPgDn, PickPageDown},
      {kLeft, PickLeft},
      {kRight, PickRight},
      {kF1, PickHelp},
      {kHome, PickHome},
      {kEnd, PickEnd},
      {Ctrl('E'), PickUp},
      {Ctrl('W'), PickUp},
      {Ctrl('X'), PickDown},
      {Ctrl('Z'), PickDown},
      {Ctrl('R'), PickPageUp},
      {Ctrl('C'), PickPageDown},
      {Ctrl('S'), PickLeft},
      {Ctrl('D'), PickRight},
      {kEsc, PickQuit},
      {kEnter, PickSelect},
      {Ctrl('Q'), Ctrl('R'), PickHome},
      {Ctrl('Q'), Ctrl('C'), PickEnd},
      {kMouseLeft, PickMouse},
      {kMouseRight, PickQuit},
      {kMouseBoth, PickHelp},
  };
  // At most 24 * 4 + 1 = 97 bytes are used, so three more 4-byte entries would still fit in 111.
  return KeyTable("pick key array", 111, kBindings);
}

KeyTable MakeEntryKeyTable() {
  // Binding a key a second time would not add an entry but change the command of the first one, so
  // each key stands here once.
  static constexpr KeyBinding kBindings[] = {
      {kCtrlBreak, CmdQuit},
      {kShiftTab, CmdBackTab},
      {kF1, CmdHelp},
      {kHome, CmdHome},
      {kUp, CmdUp},
      {kPgUp, CmdPrevPage},
      {kLeft, CmdLeft},
      {kRight, CmdRight},
      {kEnd, CmdEnd},
      {kDown, CmdDown},
      {kPgDn, CmdNextPage},
      {kIns, CmdInsert},
      {kDel, CmdDelChar},
      {kCtrlLeft, CmdWordLeft},
      {kCtrlRight, CmdWordRight},
      {kCtrlEnd, CmdDelToEnd},
      {kCtrlPgDn, CmdLastField},
      {kCtrlHome, CmdDelToStart},
      {kCtrlPgUp, CmdFirstField},
      {Ctrl('A'), CmdWordLeft},
      {Ctrl('D'), CmdRight},
      {Ctrl('E'), CmdUp},
      {Ctrl('F'), CmdWordRight},
      {Ctrl('G'), CmdDelChar},
      {kBackspace, CmdBackspace},  // Ctrl-H
      {kTab, CmdTab},              // Ctrl-I
      {kCtrlEnter, CmdDone},       // Ctrl-J
      {kEnter, CmdEnter},          // Ctrl-M
      {Ctrl('P'), CmdCtrlChar},
      {Ctrl('R'), CmdRestore},
      {Ctrl('S'), CmdLeft},
      {Ctrl('T'), CmdDelWord},
      {Ctrl('X'), CmdDown},
      {Ctrl('Y'), CmdDelField},
      {kEsc, CmdQuit},
      {kCtrlBackspace, CmdBackspace},
      {Ctrl('K'), Ctrl('D'), CmdDone},
      {Ctrl('K'), Ctrl('Q'), CmdDone},
      {Ctrl('Q'), Ctrl('C'), CmdLastField},
      {Ctrl('Q'), Ctrl('D'), CmdEnd},
      {Ctrl('Q'), Ctrl('L'), CmdRestore},
      {Ctrl('Q'), Ctrl('R'), CmdFirstField},
      {Ctrl('Q'), Ctrl('S'), CmdHome},
      {Ctrl('Q'), Ctrl('Y'), CmdDelToEnd},
      {kMouseMiddle, CmdEnter},
      {kMouseBoth, CmdHelp},
      {kMouseRight, CmdQuit},
      {kMouseLeft, CmdMouse},
      {kMinus, CmdDecChoice},
      {kPlus, CmdIncChoice},
      {kSpace, CmdIncChoice},
  };
  // At most 51 * 4 + 1 = 205 of the 240 bytes are taken.
  return KeyTable("entry key array", 240, kBindings);
}

}  // namespace qcolor
