// The built-in contents of the three key tables, in the order the lookups rely on.
#include "ui/keys/key_table.h"

namespace qcolor {

KeyTable MakeMenuKeyTable() {
  // Commands: 2 up, 3 down, 6 left, 7 right, 8 escape, 9 select, 10 help, 11 home,
  // 12 end, 13 mouse click.
  // clang-format off
  return KeyTable("menu key array", 90, {
    3, 0, 0x48, 2,     // Up
    3, 0, 0x50, 3,     // Down
    3, 0, 0x4B, 6,     // Left
    3, 0, 0x4D, 7,     // Right
    3, 0, 0x3B, 10,    // F1
    3, 0, 0x47, 11,    // Home
    3, 0, 0x4F, 12,    // End
    2, 0x05, 2,        // Ctrl-E
    2, 0x17, 2,        // Ctrl-W
    2, 0x18, 3,        // Ctrl-X
    2, 0x1A, 3,        // Ctrl-Z
    2, 0x13, 6,        // Ctrl-S
    2, 0x04, 7,        // Ctrl-D
    2, 0x1B, 8,        // Esc
    2, 0x0D, 9,        // Enter
    3, 0x11, 0x12, 11, // Ctrl-Q Ctrl-R
    3, 0x11, 0x03, 12, // Ctrl-Q Ctrl-C
    3, 0, 0xEF, 13,    // left mouse button
    3, 0, 0xEE, 8,     // right mouse button
    3, 0, 0xED, 10,    // both mouse buttons
    0,
  });
  // clang-format on
}

KeyTable MakePickKeyTable() {
  // Commands: 2 Up, 3 Down, 4 PageUp, 5 PageDown, 6 Left, 7 Right, 8 Quit, 9 Select,
  // 10 Help, 11 Home, 12 End, 13 Mouse.
  // clang-format off
  return KeyTable("pick key array", 111, {
    3, 0, 0x48, 2,     // Up
    3, 0, 0x50, 3,     // Down
    3, 0, 0x49, 4,     // PgUp
    3, 0, 0x51, 5,     // PgDn
    3, 0, 0x4B, 6,     // Left
    3, 0, 0x4D, 7,     // Right
    3, 0, 0x3B, 10,    // F1
    3, 0, 0x47, 11,    // Home
    3, 0, 0x4F, 12,    // End
    2, 0x05, 2,        // Ctrl-E
    2, 0x17, 2,        // Ctrl-W
    2, 0x18, 3,        // Ctrl-X
    2, 0x1A, 3,        // Ctrl-Z
    2, 0x12, 4,        // Ctrl-R
    2, 0x03, 5,        // Ctrl-C
    2, 0x13, 6,        // Ctrl-S
    2, 0x04, 7,        // Ctrl-D
    2, 0x1B, 8,        // Esc
    2, 0x0D, 9,        // Enter
    3, 0x11, 0x12, 11, // Ctrl-Q Ctrl-R
    3, 0x11, 0x03, 12, // Ctrl-Q Ctrl-C
    3, 0, 0xEF, 13,    // left mouse button
    3, 0, 0xEE, 8,     // right mouse button
    3, 0, 0xED, 10,    // both mouse buttons
    0,
  });
  // clang-format on
}

KeyTable MakeEntryKeyTable() {
  // Commands are the entry commands (CmdChar 1 ... CmdMouse 46).
  // clang-format off
  return KeyTable("entry key array", 240, {
    3, 0, 0x00, 44,    // Ctrl-Break      CmdQuit
    3, 0, 0x0F, 19,    // Shift-Tab       CmdBackTab
    3, 0, 0x3B, 17,    // F1              CmdHelp
    3, 0, 0x47, 4,     // Home            CmdHome
    3, 0, 0x48, 25,    // Up              CmdUp
    3, 0, 0x49, 27,    // PgUp            CmdPrevPage
    3, 0, 0x4B, 6,     // Left            CmdLeft
    3, 0, 0x4D, 7,     // Right           CmdRight
    3, 0, 0x4F, 5,     // End             CmdEnd
    3, 0, 0x50, 24,    // Down            CmdDown
    3, 0, 0x51, 26,    // PgDn            CmdNextPage
    3, 0, 0x52, 16,    // Ins             CmdInsert
    3, 0, 0x53, 11,    // Del             CmdDelChar
    3, 0, 0x73, 8,     // Ctrl-Left       CmdWordLeft
    3, 0, 0x74, 9,     // Ctrl-Right      CmdWordRight
    3, 0, 0x75, 13,    // Ctrl-End        CmdDelToEnd
    3, 0, 0x76, 29,    // Ctrl-PgDn       CmdLastField
    3, 0, 0x77, 14,    // Ctrl-Home       CmdDelToStart
    3, 0, 0x84, 28,    // Ctrl-PgUp       CmdFirstField
    2, 0x01, 8,        // Ctrl-A          CmdWordLeft
    2, 0x04, 7,        // Ctrl-D          CmdRight
    2, 0x05, 25,       // Ctrl-E          CmdUp
    2, 0x06, 9,        // Ctrl-F          CmdWordRight
    2, 0x07, 11,       // Ctrl-G          CmdDelChar
    2, 0x08, 10,       // Ctrl-H          CmdBackspace
    2, 0x09, 18,       // Ctrl-I (Tab)    CmdTab
    2, 0x0A, 43,       // Ctrl-J          CmdDone
    2, 0x0D, 22,       // Ctrl-M (Enter)  CmdEnter
    2, 0x10, 2,        // Ctrl-P          CmdCtrlChar
    2, 0x12, 3,        // Ctrl-R          CmdRestore
    2, 0x13, 6,        // Ctrl-S          CmdLeft
    2, 0x14, 15,       // Ctrl-T          CmdDelWord
    2, 0x18, 24,       // Ctrl-X          CmdDown
    2, 0x19, 12,       // Ctrl-Y          CmdDelField
    2, 0x1B, 44,       // Esc             CmdQuit
    2, 0x7F, 10,       // 0x7F            CmdBackspace
    3, 0x0B, 0x04, 43, // Ctrl-K Ctrl-D   CmdDone
    3, 0x0B, 0x11, 43, // Ctrl-K Ctrl-Q   CmdDone
    3, 0x11, 0x03, 29, // Ctrl-Q Ctrl-C   CmdLastField
    3, 0x11, 0x04, 5,  // Ctrl-Q Ctrl-D   CmdEnd
    3, 0x11, 0x0C, 3,  // Ctrl-Q Ctrl-L   CmdRestore
    3, 0x11, 0x12, 28, // Ctrl-Q Ctrl-R   CmdFirstField
    3, 0x11, 0x13, 4,  // Ctrl-Q Ctrl-S   CmdHome
    3, 0x11, 0x19, 13, // Ctrl-Q Ctrl-Y   CmdDelToEnd
    3, 0, 0xEC, 22,    // middle button   CmdEnter
    3, 0, 0xED, 17,    // both buttons    CmdHelp
    3, 0, 0xEE, 44,    // right button    CmdQuit
    3, 0, 0xEF, 46,    // left button     CmdMouse
    2, '-', 21,        // "-"             CmdDecChoice
    2, '+', 20,        // "+"             CmdIncChoice
    2, ' ', 20,        // blank           CmdIncChoice
    0,
  });
  // clang-format on
}

}  // namespace qcolor
