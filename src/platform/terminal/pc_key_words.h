// What a PC keyboard BIOS reports for a key: the key word (scan code in the high byte,
// character in the low byte) of characters, of the cursor block and of the function keys,
// with Shift, Ctrl or Alt held.  The key decoder names a key; these tables give its word.
#pragma once

#include <cstdint>
#include <optional>

namespace qcolor {

// Modifier bits as terminals report them: the xterm modifier parameter less one.
enum KeyModifier : uint8_t { ModShift = 1, ModAlt = 2, ModCtrl = 4, ModMeta = 8 };

enum class CursorKey : uint8_t { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };

// A byte typed on the US keyboard: printable ASCII with the scan code of its key, control
// characters as Ctrl-letters (Tab, Enter, Esc and Backspace as their own keys), and 0x7F
// as Backspace.
uint16_t CharKeyWord(uint8_t ch);
// Alt held with a key that types `ch`; none when the PC has no such key word.
std::optional<uint16_t> AltCharKeyWord(uint8_t ch);
// A character key reported with its modifiers (xterm's modifyOtherKeys and the CSI u
// form): Ctrl-Enter, Shift-Tab, Ctrl-letters, Alt-letters ...
std::optional<uint16_t> ModifiedCharKeyWord(uint32_t code_point, int modifiers);

// The cursor block and the function keys F1..F12.  On a PC Alt wins over Ctrl, Ctrl over
// Shift; Shift leaves the cursor keys as they are.
uint16_t CursorKeyWord(CursorKey key, int modifiers);
std::optional<uint16_t> FunctionKeyWord(int n, int modifiers);

}  // namespace qcolor
