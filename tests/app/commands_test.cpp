// Every colour command of the menu edits the byte its item names, and nothing else.
#include "app/commands.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "scheme/scheme_apply.h"
#include "support/headless_editor.h"

namespace qcolor {
namespace {

using enum ColorSlot;

// Item key and the offset in the colour file of the byte it edits, as the reader's colour
// editor has always had them.
struct Row {
  uint16_t key;
  int offset;
};
constexpr Row kRows[] = {
    {3, 138},  {4, 139},  {7, 108},  {8, 109},  {9, 110},  {10, 111}, {11, 112}, {12, 113},
    {13, 114}, {14, 115}, {16, 116}, {17, 117}, {18, 118}, {19, 119}, {90, 122}, {20, 123},
    {21, 124}, {23, 64},  {24, 65},  {25, 66},  {26, 67},  {27, 69},  {28, 70},  {29, 71},
    {30, 72},  {31, 73},  {32, 74},  {33, 75},  {34, 76},  {35, 68},  {36, 77},  {37, 78},
    {40, 79},  {41, 81},  {42, 80},  {43, 83},  {44, 82},  {45, 85},  {46, 84},  {48, 88},
    {49, 89},  {50, 90},  {51, 91},  {52, 92},  {53, 86},  {54, 87},  {55, 59},  {91, 60},
    {57, 103}, {58, 102}, {59, 104}, {60, 99},  {61, 101}, {62, 100}, {63, 105}, {64, 106},
    {65, 107}, {67, 93},  {68, 94},  {69, 95},  {70, 98},  {71, 97},  {72, 96},  {74, 135},
    {75, 137}, {76, 136}, {78, 127}, {79, 128}, {80, 129}, {81, 130}, {82, 131}, {83, 132},
    {84, 133}, {85, 134}, {93, 142}, {94, 143}, {95, 144}, {96, 145}, {97, 146}, {98, 147},
};

TEST(CommandsTest, EachColorItemEditsItsOwnByte) {
  for (const Row& row : kRows) {
    test::HeadlessEditor h;
    Editor& e = h.editor;
    ApplyColorScheme(e);
    const ColorScheme before = e.scheme;
    // Down in the chooser moves to the next background; Enter keeps it.
    h.console.Keys({keys::kDown, keys::kEnter});
    RunCommand(e, row.key);
    CollectColorScheme(e);
    for (int offset = 0; offset < static_cast<int>(kColorSchemeSize); ++offset) {
      if (offset == row.offset) {
        EXPECT_EQ(e.scheme.bytes()[offset],
                  static_cast<uint8_t>((before.bytes()[offset] + 0x10) & 0x7F))
            << "item " << row.key;
      } else {
        EXPECT_EQ(e.scheme.bytes()[offset], before.bytes()[offset])
            << "item " << row.key << " offset " << offset;
      }
    }
  }
}

TEST(CommandsTest, TheDesktopCharacterItemPicksACharacter) {
  test::HeadlessEditor h;
  ApplyColorScheme(h.editor);
  h.console.Keys({keys::kLeft, keys::kEnter});
  RunCommand(h.editor, 5);
  CollectColorScheme(h.editor);
  EXPECT_EQ(h.editor.scheme[DesktopChar], 0xB0);
}

}  // namespace
}  // namespace qcolor
