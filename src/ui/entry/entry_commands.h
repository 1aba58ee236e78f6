// Entry commands and field option bits.  Every key, or two-key sequence, pressed in an
// entry screen becomes one of these command numbers through the entry key table.
#pragma once

#include <cstdint>

namespace qcolor {

enum EntryCommand : uint8_t {
  CmdNone = 0,      // not a command: the field editor beeps
  CmdChar = 1,      // type the character
  CmdCtrlChar = 2,  // take the next key literally as a character
  CmdRestore = 3,   // the field's text as it was on entry
  CmdHome = 4,
  CmdEnd = 5,
  CmdLeft = 6,
  CmdRight = 7,
  CmdWordLeft = 8,
  CmdWordRight = 9,
  CmdBackspace = 10,
  CmdDelChar = 11,
  CmdDelField = 12,
  CmdDelToEnd = 13,
  CmdDelToStart = 14,
  CmdDelWord = 15,
  CmdInsert = 16,  // toggle insert and overtype
  CmdHelp = 17,
  CmdTab = 18,
  CmdBackTab = 19,
  CmdIncChoice = 20,  // typed as a character in a text field
  CmdDecChoice = 21,  // likewise
  CmdEnter = 22,      // accept the field and go to the next
  CmdPrevField = 23,  // the cursor left a field at its left edge
  CmdDown = 24,
  CmdUp = 25,
  CmdNextPage = 26,  // end the form
  CmdPrevPage = 27,  // end the form
  CmdFirstField = 28,
  CmdLastField = 29,
  CmdPageBack = 30,
  CmdPageOn = 31,
  CmdUser0 = 32,  // 32..42: end the form without the required-field check
  CmdUser10 = 42,
  CmdDone = 43,   // end the form: accept
  CmdQuit = 44,   // end the form: abandon, the current field restored
  CmdClick = 45,  // a click on the current field that has the click-exits option
  CmdMouse = 46,  // go to the field under the mouse
};

constexpr bool IsUserExit(uint8_t cmd) {
  return cmd >= CmdUser0 && cmd <= CmdUser10;
}

// Options of a field (first word).  New fields copy the default word.
namespace field_options {
inline constexpr uint16_t kTrimBlanks = 0x0008;      // trim blanks when the field is left
inline constexpr uint16_t kExitAtEnd = 0x0020;       // leave past the last position
inline constexpr uint16_t kExitAtStart = 0x0040;     // leave before the first position
inline constexpr uint16_t kNumericPicture = 0x0100;  // the picture holds '.', '$' or ','
inline constexpr uint16_t kInsertPushes = 0x0200;    // insertion pushes the last character out
inline constexpr uint16_t kProtected = 0x0800;       // skipped by every move
inline constexpr uint16_t kRequired = 0x1000;        // the form needs it filled in
inline constexpr uint16_t kNumericEntry = 0x8000;    // right-justified editor (never used here)
inline constexpr uint16_t kDefault = 0x0268;
}  // namespace field_options

// Second options of a field.  The entry screen computes the edge marks itself.
namespace field_marks {
inline constexpr uint16_t kFirstField = 0x0001;  // nothing before it (wrap mode 0)
inline constexpr uint16_t kLastField = 0x0002;   // nothing after it (wrap mode 0)
inline constexpr uint16_t kEnterEnds = 0x0004;   // Enter on the last field ends the form
inline constexpr uint16_t kLastRow = 0x0008;
inline constexpr uint16_t kFirstRow = 0x0010;
inline constexpr uint16_t kClickExits = 0x0020;   // a click on the current field ends the form
inline constexpr uint16_t kYesNo = 0x0040;        // a yes/no field (none in this program)
inline constexpr uint16_t kTextChanged = 0x0080;  // the last edit changed the text
inline constexpr uint16_t kComputed = kFirstField | kLastField | kLastRow | kFirstRow;
}  // namespace field_marks

// Where the cursor starts when the field editor takes over a field, after the command
// that left the previous one.
enum class EntryPosition { Normal, FromRight, FromBack, ByWord };

}  // namespace qcolor
