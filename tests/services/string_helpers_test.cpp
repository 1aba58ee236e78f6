#include "services/string_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace qcolor {
namespace {

// A text of `length` letters with blanks at the given 1-based positions.
std::string Letters(size_t length, std::initializer_list<size_t> blanks = {}) {
  std::string s;
  for (size_t i = 0; i < length; ++i) s += static_cast<char>('a' + i % 26);
  for (size_t pos : blanks) s[pos - 1] = ' ';
  return s;
}

TEST(StringHelpersTest, SplitText) {
  const std::string no_blank = Letters(100);
  const std::string blank_at_70 = Letters(100, {20, 70, 80});
  struct Case {
    std::string text;
    int16_t width;
    std::string first, rest;
  } cases[] = {
      {Letters(60), 74, Letters(60), ""},
      {"ab  ", 2, "ab", ""},  // trailing blanks go first
      {no_blank, 74, no_blank.substr(0, 74), no_blank.substr(74)},
      {blank_at_70, 74, blank_at_70.substr(0, 70), blank_at_70.substr(70)},
      {"aaa  bbb", 4, "aaa ", " bbb"},  // only the blank that ends the piece leaves the rest
      {"", 74, "", ""},
  };
  for (const Case& c : cases) {
    const SplitPieces pieces = SplitText(c.text, c.width);
    EXPECT_EQ(pieces.first, c.first) << c.text;
    EXPECT_EQ(pieces.rest, c.rest) << c.text;
  }
  EXPECT_EQ(SplitText(blank_at_70, 74).first.size(), 70u);
  EXPECT_EQ(SplitText(blank_at_70, 74).rest.size(), 30u);
}

TEST(StringHelpersTest, TrimAndCenter) {
  EXPECT_EQ(TrimTrailingBlanks("  a b   "), "  a b");
  EXPECT_EQ(TrimTrailingBlanks("   "), "");
  EXPECT_EQ(CenterText("ab", '*', 7), "**ab***");  // the odd fill character goes right
  EXPECT_EQ(CenterText("ab", '*', 6), "**ab**");
  EXPECT_EQ(CenterBlank("OK", 10), "    OK    ");
  EXPECT_EQ(CenterBlank("CANCEL", 6), "CANCEL");
  EXPECT_EQ(CenterBlank("longer than the field", 6), "longer than the field");  // not cut
  EXPECT_EQ(CenterBlank(std::string(300, 'x'), 10).size(), kMaxTextLength);
}

TEST(StringHelpersTest, NumberToText) {
  struct Case {
    int32_t number;
    int width;
    std::string text;
  } cases[] = {
      {655360, 6, "655360"}, {42, 6, "    42"}, {1234567, 6, "1234567"},
      {-5, 3, " -5"},        {0, 0, "0"},       {-2147483647, 0, "-214748364"},
      {7, 40, "         7"},  // never more than 10 characters
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToText(c.number, c.width), c.text) << c.number;
}

TEST(StringHelpersTest, FixedToText) {
  std::string description(50, '\0');
  description.replace(0, 12, "Blue evening");
  EXPECT_EQ(FixedToText(description, 50), "Blue evening");
  EXPECT_EQ(FixedToText(Letters(50), 50), Letters(50));  // no NUL: the whole field
  EXPECT_EQ(FixedToText(Letters(50), 7), Letters(7));
  EXPECT_EQ(FixedToText(std::string(300, 'x'), 1000).size(), kMaxTextLength);
}

}  // namespace
}  // namespace qcolor
