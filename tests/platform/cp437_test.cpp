#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace qcolor {
namespace {

TEST(Cp437Test, AnchorGlyphs) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
    const char* utf8;
  } cases[] = {
      {0x00, U' ', " "},            // shows as a blank
      {0x01, U'\u263A', "\u263A"},  // smiling face
      {0x0F, U'\u263C', "\u263C"}, {0x20, U' ', " "},           {0x41, U'A', "A"},
      {0x7F, U'\u2302', "\u2302"},                               // house
      {0x81, U'\u00FC', "\u00FC"}, {0xB1, U'\u2592', "\u2592"},  // the desktop's medium shade
      {0xB3, U'\u2502', "\u2502"}, {0xC4, U'\u2500', "\u2500"}, {0xDA, U'\u250C', "\u250C"},
      {0xD9, U'\u2518', "\u2518"}, {0xE1, U'\u00DF', "\u00DF"}, {0xFE, U'\u25A0', "\u25A0"},
      {0xFF, U'\u00A0', "\u00A0"},  // no-break space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437::ToUnicode(c.byte), c.glyph) << std::hex << int(c.byte);
    EXPECT_EQ(cp437::Utf8(c.byte), c.utf8) << std::hex << int(c.byte);
  }
}

TEST(Cp437Test, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    const char32_t glyph = cp437::ToUnicode(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b << " repeats a glyph";
    EXPECT_EQ(cp437::FromUnicode(glyph), b);
  }
  // The blank answers as 0x20, never as byte 0.
  EXPECT_EQ(cp437::FromUnicode(U' '), 0x20);
  EXPECT_EQ(cp437::FromUnicode(U'\u20AC'), std::nullopt);  // no euro sign in 437
}

TEST(Cp437Test, UpperCaseCoversTheAccentedLetters) {
  struct Case {
    uint8_t lower, upper;
  } cases[] = {
      {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'1', '1'},   {'{', '{'},   {0x81, 0x9A},
      {0x82, 0x90}, {0x83, 0x41}, {0x84, 0x8E}, {0x85, 0x41}, {0x86, 0x8F}, {0x87, 0x80},
      {0x88, 0x45}, {0x89, 0x45}, {0x8A, 0x45}, {0x8B, 0x49}, {0x8C, 0x49}, {0x8D, 0x49},
      {0x91, 0x92}, {0x93, 0x4F}, {0x94, 0x99}, {0x95, 0x4F}, {0x96, 0x55}, {0x97, 0x55},
      {0x98, 0x59}, {0xA0, 0x41}, {0xA1, 0x49}, {0xA2, 0x4F}, {0xA3, 0x55}, {0xA4, 0xA5},
      {0xA6, 0x41}, {0xA7, 0x4F}, {0x80, 0x80}, {0x8E, 0x8E}, {0x90, 0x90}, {0x92, 0x92},
      {0x99, 0x99}, {0x9A, 0x9A}, {0xA5, 0xA5}, {0xA8, 0xA8}, {0xE1, 0xE1}, {0xFF, 0xFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp437::UpperCase(c.lower), c.upper) << std::hex << int(c.lower);
  EXPECT_EQ(cp437::UpperCase(std::string("keldor.clr \x84\x94")), "KELDOR.CLR \x8E\x99");
}

}  // namespace
}  // namespace qcolor
