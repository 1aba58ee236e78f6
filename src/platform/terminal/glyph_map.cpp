#include "platform/terminal/glyph_map.h"

#include "platform/cp437.h"

namespace qcolor {
namespace {

// The box-drawing characters 0xB3..0xDA by the arms they have, single and double alike.
enum Arms : uint8_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
// clang-format off
constexpr uint8_t kBoxArms[0xDA - 0xB3 + 1] = {
  kUp | kDown,                    kUp | kDown | kLeft,           kUp | kDown | kLeft,        // B3 B4 B5
  kUp | kDown | kLeft,            kDown | kLeft,                 kDown | kLeft,              // B6 B7 B8
  kUp | kDown | kLeft,            kUp | kDown,                   kDown | kLeft,              // B9 BA BB
  kUp | kLeft,                    kUp | kLeft,                   kUp | kLeft,                // BC BD BE
  kDown | kLeft,                  kUp | kRight,                  kUp | kLeft | kRight,       // BF C0 C1
  kDown | kLeft | kRight,         kUp | kDown | kRight,          kLeft | kRight,             // C2 C3 C4
  kUp | kDown | kLeft | kRight,   kUp | kDown | kRight,          kUp | kDown | kRight,       // C5 C6 C7
  kUp | kRight,                   kDown | kRight,                kUp | kLeft | kRight,       // C8 C9 CA
  kDown | kLeft | kRight,         kUp | kDown | kRight,          kLeft | kRight,             // CB CC CD
  kUp | kDown | kLeft | kRight,   kUp | kLeft | kRight,          kUp | kLeft | kRight,       // CE CF D0
  kDown | kLeft | kRight,         kDown | kLeft | kRight,        kUp | kRight,               // D1 D2 D3
  kUp | kRight,                   kDown | kRight,                kDown | kRight,             // D4 D5 D6
  kUp | kDown | kLeft | kRight,   kUp | kDown | kLeft | kRight,  kUp | kLeft,                // D7 D8 D9
  kDown | kRight,                                                                            // DA
};

// ASCII stand-ins for every byte, used where neither Unicode nor the alternate character
// set can show the glyph.
constexpr char kAscii0[] = " oo****oooooodd*><|!PS_|^v><L-^v";              // 00-1F
constexpr char kAscii80[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";  // 80-AF
constexpr char kAsciiE0[] = "aBGnEoutOOOd8oen=+><()/~o..vn2* ";                  // E0-FF
// clang-format on

// The VT100 graphics character for a byte, where one fits.
char AcsFor(uint8_t ch) {
  if (ch >= 0xB3 && ch <= 0xDA) {
    switch (kBoxArms[ch - 0xB3]) {
      case kLeft | kRight:
        return 'q';
      case kUp | kDown:
        return 'x';
      case kDown | kRight:
        return 'l';
      case kDown | kLeft:
        return 'k';
      case kUp | kRight:
        return 'm';
      case kUp | kLeft:
        return 'j';
      case kUp | kDown | kRight:
        return 't';
      case kUp | kDown | kLeft:
        return 'u';
      case kDown | kLeft | kRight:
        return 'w';
      case kUp | kLeft | kRight:
        return 'v';
      default:
        return 'n';
    }
  }
  switch (ch) {
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return 'a';  // checker board
    case 0xDB:
      return '0';  // solid block
    case 0x04:
      return '`';  // diamond
    case 0x07:
    case 0xF9:
    case 0xFA:
      return '~';  // bullet
    case 0x18:
      return '-';  // arrows
    case 0x19:
      return '.';
    case 0x1A:
      return '+';
    case 0x1B:
      return ',';
    case 0xF8:
      return 'f';  // degree
    case 0xF1:
      return 'g';  // plus/minus
    case 0xF3:
      return 'y';  // less or equal
    case 0xF2:
      return 'z';  // greater or equal
    case 0xE3:
      return '{';  // pi
    case 0x9C:
      return '}';  // pound sign
    default:
      return 0;
  }
}

char AsciiFor(uint8_t ch) {
  if (ch < 0x20) return kAscii0[ch];
  if (ch < 0x7F) return static_cast<char>(ch);
  if (ch == 0x7F) return '^';
  if (ch < 0xB0) return kAscii80[ch - 0x80];
  if (ch >= 0xE0) return kAsciiE0[ch - 0xE0];
  if (ch >= 0xB3 && ch <= 0xDA) {
    const uint8_t arms = kBoxArms[ch - 0xB3];
    if (arms == (kLeft | kRight)) return '-';
    if (arms == (kUp | kDown)) return '|';
    return '+';
  }
  return ch == 0xB0 ? ':' : '#';  // shades and blocks
}

}  // namespace

GlyphMap::GlyphMap(bool utf8, std::string_view acsc) {
  for (int i = 0; i < 256; ++i) {
    const auto ch = static_cast<uint8_t>(i);
    Glyph& g = glyphs_[ch];
    if (utf8) {
      g.text = cp437::Utf8(ch);
      continue;
    }
    g.text = std::string(1, AsciiFor(ch));
    if (const char want = AcsFor(ch)) {
      for (size_t k = 0; k + 1 < acsc.size(); k += 2) {
        if (acsc[k] == want) {
          g.text = std::string(1, acsc[k + 1]);
          g.acs = true;
          break;
        }
      }
    }
  }
}

}  // namespace qcolor
