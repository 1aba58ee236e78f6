#include "scheme/color_scheme.h"

#include <gtest/gtest.h>

namespace qcolor {
namespace {

using enum ColorSlot;

TEST(ColorSchemeTest, DefaultsAreTheStartingRecord) {
  ColorScheme s;
  EXPECT_EQ(s[LeadByte], 0xFF);
  EXPECT_EQ(s.SignatureText(), "CO4.01");
  EXPECT_EQ(s[Signature + 7], 0);  // the spare eighth byte
  EXPECT_EQ(s.DescriptionText(), "Default colors by Ostrevan");
  EXPECT_EQ(s[StatusLineAttr], 0x1F);
  EXPECT_EQ(s[DesktopAttr], 0x10);
  EXPECT_EQ(s[DesktopChar], 0xB1);
  EXPECT_EQ(s[WindowShadow], 1);
  EXPECT_EQ(s[ChiselShade], 0);
  EXPECT_EQ(s[MenuColorsSlot + 3], 0x1E);
  EXPECT_EQ(s[PickColorsSlot + 5], 0x34);
  EXPECT_EQ(s[HelpColorsSlot + 7], 0x1B);
  EXPECT_EQ(s[Reserved151], 0x7F);
}

TEST(ColorSchemeTest, YesNoText) {
  EXPECT_EQ(YesNoText(0), "NO ");
  EXPECT_EQ(YesNoText(1), "YES");
  EXPECT_EQ(YesNoText(5), "YES");
}

}  // namespace
}  // namespace qcolor
