// The built-in bindings of the three key tables.  Their order is the order of the entries
// in each table, which a lookup walks from the top.
#include "platform/key_codes.h"
#include "ui/entry/entry_commands.h"
#include "ui/keys/key_table.h"
#include "ui/menu/menu_commands.h"
#include "ui/pick/pick_commands.h"

namespace qcolor {

using namespace keys;

KeyTable MakeMenuKeyTable() {
  static constexpr KeyBinding kBindings[] = {
      {kUp, kMenuUp},
      {kDown, kMenuDown},
      {kLeft, kMenuLeft},
      {kRight, kMenuRight},
      {kF1, kMenuHelp},
      {kHome, kMenuHome},
      {kEnd, kMenuEnd},
      {Ctrl('E'), kMenuUp},
      {Ctrl('W'), kMenuUp},
      {Ctrl('X'), kMenuDown},
      {Ctrl('Z'), kMenuDown},
      {Ctrl('S'), kMenuLeft},
      {Ctrl('D'), kMenuRight},
      {kEsc, kMenuEscape},
      {kEnter, kMenuSelect},
      {Ctrl('Q'), Ctrl('R'), kMenuHome},
      {Ctrl('Q'), Ctrl('C'), kMenuEnd},
      {kMouseLeft, kMenuClick},
      {kMouseRight, kMenuEscape},
      {kMouseBoth, kMenuHelp},
  };
  return KeyTable("menu key array", 90, kBindings);
}

KeyTable MakePickKeyTable() {
  static constexpr KeyBinding kBindings[] = {
      {kUp, kPickUp},
      {kDown, kPickDown},
      {kPgUp, kPickPageUp},
      {kPgDn, kPickPageDown},
      {kLeft, kPickLeft},
      {kRight, kPickRight},
      {kF1, kPickHelp},
      {kHome, kPickHome},
      {kEnd, kPickEnd},
      {Ctrl('E'), kPickUp},
      {Ctrl('W'), kPickUp},
      {Ctrl('X'), kPickDown},
      {Ctrl('Z'), kPickDown},
      {Ctrl('R'), kPickPageUp},
      {Ctrl('C'), kPickPageDown},
      {Ctrl('S'), kPickLeft},
      {Ctrl('D'), kPickRight},
      {kEsc, kPickQuit},
      {kEnter, kPickSelect},
      {Ctrl('Q'), Ctrl('R'), kPickHome},
      {Ctrl('Q'), Ctrl('C'), kPickEnd},
      {kMouseLeft, kPickMouse},
      {kMouseRight, kPickQuit},
      {kMouseBoth, kPickHelp},
  };
  return KeyTable("pick key array", 111, kBindings);
}

KeyTable MakeEntryKeyTable() {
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
  return KeyTable("entry key array", 240, kBindings);
}

}  // namespace qcolor
