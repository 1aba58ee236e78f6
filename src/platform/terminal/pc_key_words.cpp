#include "platform/terminal/pc_key_words.h"

#include <array>

#include "platform/key_codes.h"

namespace qcolor {
namespace {

// Scan codes of the US keyboard for printable ASCII, from the blank (0x20) to the tilde.
// Shifted characters share the scan code of their key.
// clang-format off
constexpr std::array<uint8_t, 95> kPrintableScans = {
  0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
  0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0-9 :;<=>?
  0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @A-O
  0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P-Z [\]^_
  0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `a-o
  0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p-z {|}~
};
// clang-format on

uint8_t ScanOf(uint8_t printable) {
  return kPrintableScans[printable - 0x20];
}

uint16_t Word(int scan, int ch) {
  return static_cast<uint16_t>(scan << 8 | ch);
}

// Cursor block words: plain (also with Shift), Ctrl, Alt.
struct CursorWords {
  uint16_t plain, ctrl, alt;
};
constexpr std::array<CursorWords, 10> kCursorWords = {{
    {keys::kUp, keys::kCtrlUp, 0x9800},
    {keys::kDown, keys::kCtrlDown, 0xA000},
    {keys::kLeft, keys::kCtrlLeft, 0x9B00},
    {keys::kRight, keys::kCtrlRight, 0x9D00},
    {keys::kHome, keys::kCtrlHome, 0x9700},
    {keys::kEnd, keys::kCtrlEnd, 0x9F00},
    {keys::kPgUp, keys::kCtrlPgUp, 0x9900},
    {keys::kPgDn, keys::kCtrlPgDn, 0xA100},
    {keys::kIns, keys::kCtrlIns, 0xA200},
    {keys::kDel, keys::kCtrlDel, 0xA300},
}};

bool HasAlt(int mods) {
  return (mods & (ModAlt | ModMeta)) != 0;
}

// Enter, Tab, Esc and Backspace with their modifiers; none for any other character.
std::optional<uint16_t> ModifiedEditKeyWord(uint32_t cp, int mods) {
  const bool alt = HasAlt(mods), ctrl = (mods & ModCtrl) != 0, shift = (mods & ModShift) != 0;
  switch (cp) {
    case 0x0D:
      if (alt) return 0x1C00;
      return ctrl ? keys::kCtrlEnter : keys::kEnter;
    case 0x09:
      if (alt) return 0xA500;
      if (ctrl) return 0x9400;
      return shift ? keys::kShiftTab : keys::kTab;
    case 0x1B:
      return alt ? uint16_t{0x0100} : keys::kEsc;
    case 0x08:
    case 0x7F:
      if (alt) return 0x0E00;
      return ctrl ? keys::kCtrlBackspace : keys::kBackspace;
    default:
      return std::nullopt;
  }
}

// Ctrl held with a printable key: the letters and the few others the PC has words for.
std::optional<uint16_t> CtrlCharKeyWord(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return keys::Ctrl(static_cast<char>(ch));
  if (ch >= 'A' && ch <= 'Z') return keys::Ctrl(static_cast<char>(ch));
  switch (ch) {
    case ' ':
      return keys::kSpace;
    case '2':
    case '@':
      return 0x0300;
    case '6':
    case '^':
      return 0x071E;
    case '-':
    case '_':
      return 0x0C1F;
    case '[':
      return 0x1A1B;
    case '\\':
      return 0x2B1C;
    case ']':
      return 0x1B1D;
    default:
      return std::nullopt;  // the PC has no Ctrl word for the other keys
  }
}

}  // namespace

uint16_t CharKeyWord(uint8_t ch) {
  switch (ch) {
    case 0x00:
      return 0x0300;  // Ctrl-@ is Ctrl-2 on a PC
    case 0x09:
      return keys::kTab;
    case 0x0A:
      return keys::kCtrlEnter;
    case 0x0D:
      return keys::kEnter;
    case 0x1B:
      return keys::kEsc;
    case 0x1C:
      return 0x2B1C;  // Ctrl-backslash
    case 0x1D:
      return 0x1B1D;  // Ctrl-]
    case 0x1E:
      return 0x071E;  // Ctrl-6
    case 0x1F:
      return 0x0C1F;  // Ctrl-minus
    case 0x7F:
      return keys::kBackspace;
    default:
      break;
  }
  if (ch < 0x20) return Word(keys::LetterScan(static_cast<char>('A' + ch - 1)), ch);
  if (ch < 0x7F) return Word(ScanOf(ch), ch);
  return ch;  // a character of the upper half: no key of its own, as Alt+numpad gives it
}

std::optional<uint16_t> AltCharKeyWord(uint8_t ch) {
  switch (ch) {
    case 0x08:
    case 0x7F:
      return 0x0E00;  // Alt-Backspace
    case 0x09:
      return 0xA500;  // Alt-Tab
    case 0x0A:
    case 0x0D:
      return 0x1C00;  // Alt-Enter
    case 0x1B:
      return 0x0100;  // Alt-Esc
    case ' ':
      return keys::kSpace;
    default:
      break;
  }
  if (ch < 0x20 || ch > 0x7E) return std::nullopt;
  const uint8_t scan = ScanOf(ch);
  // The digit row (1 .. =) has Alt words of its own, 0x7800 to 0x8300.
  if (scan >= 0x02 && scan <= 0x0D) return Word(0x78 + scan - 0x02, 0);
  return Word(scan, 0);
}

std::optional<uint16_t> ModifiedCharKeyWord(uint32_t cp, int mods) {
  if (auto word = ModifiedEditKeyWord(cp, mods)) return word;
  if (cp < 0x20 || cp > 0x7E) return std::nullopt;
  const auto ch = static_cast<uint8_t>(cp);
  if (HasAlt(mods)) return AltCharKeyWord(ch);
  if (mods & ModCtrl) return CtrlCharKeyWord(ch);
  return CharKeyWord(ch);
}

uint16_t CursorKeyWord(CursorKey key, int mods) {
  const CursorWords& w = kCursorWords[static_cast<size_t>(key)];
  if (HasAlt(mods)) return w.alt;
  if (mods & ModCtrl) return w.ctrl;
  return w.plain;
}

std::optional<uint16_t> FunctionKeyWord(int n, int mods) {
  if (n < 1 || n > 12) return std::nullopt;
  // F1..F10 run 0x3B.., their Shift, Ctrl and Alt forms follow at 0x54, 0x5E and 0x68;
  // F11 and F12 came later and sit at 0x85, 0x87, 0x89 and 0x8B.
  int base10 = 0x3B, base11 = 0x85;
  if (HasAlt(mods)) {
    base10 = 0x68;
    base11 = 0x8B;
  } else if (mods & ModCtrl) {
    base10 = 0x5E;
    base11 = 0x89;
  } else if (mods & ModShift) {
    base10 = 0x54;
    base11 = 0x87;
  }
  return Word(n <= 10 ? base10 + n - 1 : base11 + n - 11, 0);
}

}  // namespace qcolor
