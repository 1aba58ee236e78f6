#include "platform/terminal/glyph_map.h"

#include <gtest/gtest.h>

namespace qcolor {
namespace {

constexpr char kXtermAcsc[] = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(GlyphMap, ShowsCodePage437AsUnicodeOrThroughTheAlternateCharacterSet) {
  constexpr char kLinuxAcsc[] =
      "++,,--..00__``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  struct Case {
    bool utf8;
    const char* acsc;
    uint8_t ch;
    const char* text;
    bool acs;
  };
  const Case cases[] = {
      {true, "", 0xB1, "\u2592", false},     {true, "", 0x01, "\u263A", false},
      {true, "", 0xC4, "\u2500", false},     {true, "", 0xCD, "\u2550", false},
      {true, "", 'A', "A", false},           {true, "", 0x00, " ", false},
      {false, kXtermAcsc, 0xC4, "q", true},  {false, kXtermAcsc, 0xCD, "q", true},
      {false, kXtermAcsc, 0xBA, "x", true},  {false, kXtermAcsc, 0xC9, "l", true},
      {false, kXtermAcsc, 0xBC, "j", true},  {false, kXtermAcsc, 0xCE, "n", true},
      {false, kXtermAcsc, 0xB6, "u", true},  {false, kXtermAcsc, 0xD1, "w", true},
      {false, kXtermAcsc, 0xB1, "a", true},  {false, kXtermAcsc, 0xDB, "#", false},
      {false, kLinuxAcsc, 0xDB, "0", true},  {false, kXtermAcsc, 0x19, "v", false},
      {false, kLinuxAcsc, 0x19, ".", true},  {false, kXtermAcsc, 0x82, "e", false},
      {false, kXtermAcsc, 0x01, "o", false}, {false, kXtermAcsc, 'A', "A", false},
      {false, "", 0xC4, "-", false},         {false, "", 0xB3, "|", false},
      {false, "", 0xDA, "+", false},         {false, kXtermAcsc, 0xF8, "f", true},
  };
  for (const Case& c : cases) {
    const GlyphMap map(c.utf8, c.acsc);
    EXPECT_EQ(map[c.ch].text, c.text) << "byte " << int{c.ch} << " utf8 " << c.utf8;
    EXPECT_EQ(map[c.ch].acs, c.acs) << "byte " << int{c.ch} << " utf8 " << c.utf8;
  }
  // Without UTF-8 every glyph is one byte: the screen's columns stay in line.
  const GlyphMap plain(false, kXtermAcsc);
  for (int ch = 0; ch < 256; ++ch) EXPECT_EQ(plain[static_cast<uint8_t>(ch)].text.size(), 1u);
}

}  // namespace
}  // namespace qcolor
