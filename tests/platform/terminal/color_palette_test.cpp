#include "platform/terminal/color_palette.h"

#include <gtest/gtest.h>

namespace qcolor {
namespace {

TEST(ColorPalette, MapsPcAttributesToEachKindOfTerminal) {
  struct Case {
    ColorDepth depth;
    uint8_t attr;
    const char* sgr;
  };
  const Case cases[] = {
      {ColorDepth::TrueColor, 0x16, "\x1b[0;38;2;170;85;0;48;2;0;0;170m"},  // brown on blue
      {ColorDepth::TrueColor, 0x8F, "\x1b[0;5;38;2;255;255;255;48;2;0;0;0m"},
      {ColorDepth::Palette256, 0x16, "\x1b[0;38;5;130;48;5;19m"},
      {ColorDepth::Palette256, 0x78, "\x1b[0;38;5;240;48;5;248m"},
      {ColorDepth::Ansi16, 0x16, "\x1b[0;33;44m"},  // PC 1 is blue, PC 6 ANSI 3
      {ColorDepth::Ansi16, 0x4E, "\x1b[0;93;41m"},  // yellow on red
      {ColorDepth::Ansi16, 0xF9, "\x1b[0;5;94;47m"},
      {ColorDepth::Ansi8, 0x4E, "\x1b[0;1;33;41m"},  // bright as bold
      {ColorDepth::Mono, 0x07, "\x1b[m"},
      {ColorDepth::Mono, 0x0F, "\x1b[0;1m"},
      {ColorDepth::Mono, 0x01, "\x1b[0;4m"},
      {ColorDepth::Mono, 0x70, "\x1b[0;7m"},
      {ColorDepth::Mono, 0x87, "\x1b[0;5m"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendPenChange(nullptr, PenFor(c.attr, c.depth), c.depth, out);
    EXPECT_EQ(out, c.sgr) << "attr " << int{c.attr} << " depth " << int(c.depth);
  }
  EXPECT_TRUE(HidesText(0x00, ColorDepth::Mono));
  EXPECT_TRUE(HidesText(0x88, ColorDepth::Mono));
  EXPECT_FALSE(HidesText(0x00, ColorDepth::Palette256));
}

TEST(ColorPalette, ChangesOnlyWhatDiffersFromThePen) {
  struct Case {
    ColorDepth depth;
    uint8_t from, to;
    const char* sgr;
  };
  const Case cases[] = {
      {ColorDepth::Palette256, 0x1F, 0x1F, ""},
      {ColorDepth::Palette256, 0x1F, 0x1E, "\x1b[38;5;227m"},
      {ColorDepth::Palette256, 0x1F, 0x4F, "\x1b[48;5;124m"},
      {ColorDepth::Palette256, 0x1F, 0x9F, "\x1b[5m"},
      {ColorDepth::Palette256, 0x9F, 0x1F, "\x1b[0;38;5;231;48;5;19m"},  // blink off: reset first
      {ColorDepth::Ansi8, 0x0F, 0x07, "\x1b[0;37;40m"},
      {ColorDepth::Ansi8, 0x07, 0x0F, "\x1b[1m"},
  };
  for (const Case& c : cases) {
    std::string out;
    const Pen from = PenFor(c.from, c.depth);
    AppendPenChange(&from, PenFor(c.to, c.depth), c.depth, out);
    EXPECT_EQ(out, c.sgr) << int{c.from} << " -> " << int{c.to};
  }
}

TEST(ColorPalette, FindsTheVgaColoursInTheXterm256Palette) {
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(Nearest256(VgaColor(c)), expected[c]) << "colour " << c;
  EXPECT_EQ(VgaColor(6), (Rgb{0xAA, 0x55, 0x00}));
}

}  // namespace
}  // namespace qcolor
