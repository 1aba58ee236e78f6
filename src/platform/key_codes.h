// PC key words: low byte the character code (0 for cursor and function keys), high byte
// the scan code, exactly as the PC keyboard BIOS reports them.  Mouse buttons arrive through
// the same readers with scan codes 0xE9 to 0xEF.
#pragma once

#include <cstdint>

namespace qcolor::keys {

inline constexpr uint16_t kEsc = 0x011B;
inline constexpr uint16_t kEnter = 0x1C0D;
inline constexpr uint16_t kCtrlEnter = 0x1C0A;
inline constexpr uint16_t kTab = 0x0F09;
inline constexpr uint16_t kShiftTab = 0x0F00;
inline constexpr uint16_t kBackspace = 0x0E08;
inline constexpr uint16_t kCtrlBackspace = 0x0E7F;  // the character 0x7F
inline constexpr uint16_t kSpace = 0x3920;
inline constexpr uint16_t kCtrlBreak = 0x0000;
inline constexpr uint16_t kMinus = 0x0C2D;
inline constexpr uint16_t kPlus = 0x0D2B;  // Shift and the = key

inline constexpr uint16_t kUp = 0x4800;
inline constexpr uint16_t kDown = 0x5000;
inline constexpr uint16_t kLeft = 0x4B00;
inline constexpr uint16_t kRight = 0x4D00;
inline constexpr uint16_t kHome = 0x4700;
inline constexpr uint16_t kEnd = 0x4F00;
inline constexpr uint16_t kPgUp = 0x4900;
inline constexpr uint16_t kPgDn = 0x5100;
inline constexpr uint16_t kIns = 0x5200;
inline constexpr uint16_t kDel = 0x5300;

inline constexpr uint16_t kCtrlLeft = 0x7300;
inline constexpr uint16_t kCtrlRight = 0x7400;
inline constexpr uint16_t kCtrlEnd = 0x7500;
inline constexpr uint16_t kCtrlPgDn = 0x7600;
inline constexpr uint16_t kCtrlHome = 0x7700;
inline constexpr uint16_t kCtrlPgUp = 0x8400;
inline constexpr uint16_t kCtrlUp = 0x8D00;
inline constexpr uint16_t kCtrlDown = 0x9100;
inline constexpr uint16_t kCtrlIns = 0x9200;
inline constexpr uint16_t kCtrlDel = 0x9300;

// F1..F10 are 0x3B00..0x4400; F11 and F12 0x8500 and 0x8600.
constexpr uint16_t F(int n) {
  return static_cast<uint16_t>(n <= 10 ? (0x3A + n) << 8 : (0x85 + n - 11) << 8);
}
inline constexpr uint16_t kF1 = F(1);
inline constexpr uint16_t kF2 = F(2);
inline constexpr uint16_t kF3 = F(3);
inline constexpr uint16_t kF5 = F(5);
inline constexpr uint16_t kF10 = F(10);

// Scan code of a letter key of the US keyboard.
constexpr uint8_t LetterScan(char letter) {
  constexpr uint8_t kScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                  0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                  0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  const char upper = letter >= 'a' ? static_cast<char>(letter - 32) : letter;
  return kScans[upper - 'A'];
}
constexpr uint16_t Ctrl(char letter) {
  const char upper = letter >= 'a' ? static_cast<char>(letter - 32) : letter;
  return static_cast<uint16_t>(LetterScan(letter) << 8 | (upper - 0x40));
}
constexpr uint16_t Alt(char letter) {
  return static_cast<uint16_t>(LetterScan(letter) << 8);
}

// Mouse buttons as key words: the scan code is 0xF0 less the mask of the buttons (1 left,
// 2 right, 4 middle).
inline constexpr uint16_t kMouseLeft = 0xEF00;
inline constexpr uint16_t kMouseRight = 0xEE00;
inline constexpr uint16_t kMouseBoth = 0xED00;
inline constexpr uint16_t kMouseMiddle = 0xEC00;
constexpr uint16_t MouseButtons(int mask) {
  return static_cast<uint16_t>((0xF0 - mask) << 8);
}
constexpr bool IsMouseKey(uint32_t key) {
  return (key & 0xF000) == 0xE000;
}

// Not a key of the PC: text the terminal pasted, read whole (Keyboard::PastedText).
inline constexpr uint16_t kPaste = 0xFF00;

}  // namespace qcolor::keys
