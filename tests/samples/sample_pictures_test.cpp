// The nine sample pictures, cell for cell, against the golden screens in
// tests/fixtures/samples (refreshed by the build target sample_fixtures).  Every colour slot
// is given a colour of its own (the attribute equal to its offset in the record), so a text
// in the attribute of its slot proves both the text and where its colour comes from.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "samples/draw_sample.h"
#include "samples/window_samples.h"
#include "scheme/menu_items.h"
#include "support/screen_fixture.h"

namespace qcolor {
namespace {

using enum ColorSlot;

// Each slot's colour is its own offset.
constexpr int ColorOf(ColorSlot slot) {
  return static_cast<int>(Offset(slot));
}

// The sample area with a margin of one cell around it, where no sample may draw.
constexpr Rect kPictureArea{41, 3, 80, 22};

class SamplePictureTest : public ::testing::Test {
 protected:
  SamplePictureTest() {
    // Each slot's colour is its own offset.  The record's copies of the pick-list and help
    // arrays hold something else: those samples must read the live arrays.
    for (size_t i = Offset(ReaderBarAttr); i < kColorSchemeSize; ++i)
      scheme.bytes()[i] = static_cast<uint8_t>(i);
    for (size_t i = 0; i < kPickColorCount; ++i) {
      scheme[PickColorsSlot + i] = 0;
      pick[i] = static_cast<uint8_t>(ColorOf(PickColorsSlot + i));
    }
    for (size_t i = 0; i < kHelpColorCount; ++i) {
      scheme[HelpColorsSlot + i] = 0;
      help[i] = static_cast<uint8_t>(ColorOf(HelpColorsSlot + i));
    }
    screen.FillChar(1, 1, 80 * 25, '.', 0x00);
  }

  SampleColors Colors(bool chisel) const {
    return SampleColors(scheme, pick, help, FrameLook{kSingleLineFrame, chisel});
  }

  void ExpectText(int row, int col, std::string_view text, int attr) {
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
    EXPECT_EQ(screen.ReadChars(row, col, static_cast<int>(text.size())), text);
    EXPECT_EQ(screen.ReadAttrs(row, col, static_cast<int>(text.size())),
              std::string(text.size(), static_cast<char>(attr)));
  }
  void ExpectCell(int row, int col, uint8_t ch, int attr) {
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
    EXPECT_EQ(screen.At(row, col).ch, ch);
    EXPECT_EQ(screen.At(row, col).attr, attr);
  }

  ColorScheme scheme;
  std::array<uint8_t, kPickColorCount> pick{};
  std::array<uint8_t, kHelpColorCount> help{};
  Screen screen;
};

// Every sample against its picture in tests/fixtures/samples, plain and chiselled.
TEST_F(SamplePictureTest, EverySampleMatchesItsPictureWithAndWithoutChisel) {
  for (const MenuEntry& item : MenuEntries()) {
    if (!item.opens_sample) continue;
    for (bool chisel : {false, true}) {
      SCOPED_TRACE(testing::Message() << item.name << (chisel ? ", chisel" : ""));
      screen.FillChar(1, 1, 80 * 25, '.', 0x00);
      DrawSample(screen, item.sample, Colors(chisel));
      std::ostringstream name, heading;
      name << "samples/" << item.id << (chisel ? "_chisel" : "") << ".txt";
      heading << "# The " << item.name << " sample" << (chisel ? " with chiselled frames" : "")
              << ": columns 41 to 80, rows 3 to 22, drawn over '.' in 00.  Every colour\n"
                 "# slot is drawn in the attribute equal to its offset in the colour file; rows g\n"
                 "# are the glyphs, rows a their attributes in hex.\n";
      test::ExpectAreaMatchesFixture(screen, kPictureArea, name.str(), heading.str());
    }
  }
}

TEST_F(SamplePictureTest, FlagTextIsKeptInsideItsWindow) {
  DrawFlagSample(screen, FrameLook{}, std::string(50, 'X'), 0x4F);
  ExpectText(6, 44, std::string(24, 'X'), 0x4F);
  ExpectCell(6, 68, 0xB3, 0x4F);
  ExpectCell(6, 69, '.', 0x00);
  ExpectCell(7, 1, '.', 0x00);
}

}  // namespace
}  // namespace qcolor
