// Lint: each finding on a scheme that shows it, the built-in scheme without errors, and
// the exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "clrtool/command_line.h"
#include "clrtool/lint_rules.h"
#include "support/scratch_dir.h"

namespace qcolor::clrtool {
namespace {

using enum ColorSlot;

std::vector<std::string> Lines(const ColorScheme& scheme) {
  std::vector<std::string> lines;
  for (const Finding& f : LintScheme(scheme))
    lines.push_back(std::string(f.element->name) +
                    (f.severity == Severity::Error ? ": error: " : ": warning: ") + f.message);
  return lines;
}

TEST(LintTest, TheBuiltInSchemeHasNoErrors) {
  for (const Finding& f : LintScheme(ColorScheme()))
    EXPECT_EQ(f.severity, Severity::Warning) << f.element->name << ": " << f.message;
}

TEST(LintTest, ContrastIsTheWcagRatioOfTheVgaColours) {
  EXPECT_DOUBLE_EQ(ContrastRatio(15, 0), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(4, 4), 1.0);
  EXPECT_NEAR(ContrastRatio(15, 3), 2.86, 0.01);  // white on cyan
  EXPECT_NEAR(ContrastRatio(15, 2), 3.11, 0.01);  // white on green
}

TEST(LintTest, EachFindingOnASchemeThatShowsIt) {
  struct Case {
    ColorSlot slot;
    uint8_t value;
    std::vector<std::string> findings;
  };
  const Case cases[] = {
      {ReaderQuoteAttr, 0x66, {"Quoted text: error: BROWN on BROWN cannot be read"}},
      {ReaderQuoteAttr,
       0xCF,
       {"Quoted text: warning: blinking WHITE on RED blinks on some "
        "terminals and shows a bright background (LIGHTRED) on others"}},
      {ReaderQuoteAttr,
       0xEE,
       {"Quoted text: warning: blinking YELLOW on BROWN blinks on some "
        "terminals and shows a bright background (YELLOW) on others, "
        "where it cannot be read"}},
      {ReaderQuoteAttr,
       0x08,
       {"Quoted text: warning: DARKGRAY on BLACK has a contrast of 2.8:1, "
        "below 3:1"}},
      {ReaderQuoteAttr, 0x0E, {}},
      {MsgListBarAttr,
       0x0E,
       {"Selection bar: error: drawn the same as List text (YELLOW on "
        "BLACK), so it cannot be told from them"}},
      {ReaderKeywordAttr,
       0x0E,
       {"Keyword hits: warning: drawn the same as Normal text (YELLOW "
        "on BLACK), so it cannot be told from them"}},
      {MenuColorsSlot + 4,
       0x03,
       {"Hot letter: warning: drawn the same as Normal items (CYAN on "
        "BLACK), so the hot letter cannot be told from them"}},
      {ReaderBackAttr, 0x00, {}},  // a fill shows no text
      {DesktopAttr, 0x11, {}},
  };
  for (const Case& c : cases) {
    ColorScheme scheme;
    const std::vector<std::string> before = Lines(scheme);
    scheme[c.slot] = c.value;
    std::vector<std::string> added;
    for (const std::string& line : Lines(scheme))
      if (std::find(before.begin(), before.end(), line) == before.end()) added.push_back(line);
    EXPECT_EQ(added, c.findings) << "offset " << Offset(c.slot);
  }
}

TEST(LintTest, FindingsReadLikeACompilersAndTheExitCodeFollowsThem) {
  test::ScratchDir dir;
  ColorScheme bad, warned, clean;
  bad[ReaderQuoteAttr] = 0x66;
  warned[ReaderQuoteAttr] = 0x08;
  // Clean: the built-in warnings gone.
  for (const Finding& f : LintScheme(clean)) clean[*f.element->slot] = 0x0F;
  ASSERT_TRUE(LintScheme(clean).empty());
  for (auto [name, scheme] :
       {std::pair{"BAD.CLR", &bad}, {"WARNED.CLR", &warned}, {"CLEAN.CLR", &clean}})
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(scheme->data()), kColorSchemeSize);

  auto lint = [](std::vector<std::string> args, std::string* out = nullptr) {
    std::ostringstream o, e;
    Output output{o, e, {}};
    args.insert(args.begin(), "lint");
    const int code = RunCommandLine(args, output);
    if (out) *out = o.str();
    return code;
  };
  std::string out;
  EXPECT_EQ(lint({"BAD.CLR"}, &out), 1);
  EXPECT_EQ(
      out.rfind("BAD.CLR: Message reader / Quoted text: error: BROWN on BROWN cannot be read\n", 0),
      0u)
      << out;
  EXPECT_LT(out.find(": error: "), out.find(": warning: "));
  EXPECT_EQ(lint({"WARNED.CLR"}), 0);
  EXPECT_EQ(lint({"--strict", "WARNED.CLR"}), 1);
  EXPECT_EQ(lint({"--strict", "CLEAN.CLR"}, &out), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(lint({"CLEAN.CLR", "MISSING.CLR"}), 2);
  EXPECT_EQ(lint({"BAD.CLR", "CLEAN.CLR", "WARNED.CLR"}), 1);
}

}  // namespace
}  // namespace qcolor::clrtool
