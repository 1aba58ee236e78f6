#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qcolor {
namespace {

// The attribute bytes of a run of cells, as a vector for readable failures.
std::vector<int> Attrs(const Screen& s, int row, int col, int count) {
  std::vector<int> out;
  for (char a : s.ReadAttrs(row, col, count)) out.push_back(static_cast<uint8_t>(a));
  return out;
}

TEST(ScreenTest, StartsBlankInLightGreyWithTheWholeScreenAsWindow) {
  Screen s(80, 43);
  EXPECT_EQ(s.Columns(), 80);
  EXPECT_EQ(s.Rows(), 43);
  EXPECT_EQ(s.At(43, 80), (Cell{' ', 0x07}));
  EXPECT_EQ(s.TextWindow(), (Rect{1, 1, 80, 43}));
  EXPECT_EQ(s.CursorColumn(), 1);
  EXPECT_EQ(s.CursorRow(), 1);
}

// Writes run on across row ends as in video memory and stop at the end of the screen.
TEST(ScreenTest, WritesFillsAndAttributeChangesRunOnAndStopAtTheScreenEnd) {
  enum Kind { Write, Fill, Attr };
  struct Case {
    const char* what;
    Kind kind;
    int row, col, count;
    int span;    // cells read back from (row, col)
    int marked;  // how many of them the operation changed
  } cases[] = {
      {"write in a row", Write, 3, 10, 3, 5, 3},
      {"write across the row end", Write, 1, 79, 4, 5, 4},
      {"write at the screen end", Write, 25, 79, 4, 2, 2},
      {"fill across two row ends", Fill, 2, 80, 82, 83, 82},
      {"fill at the screen end", Fill, 25, 78, 50, 3, 3},
      {"attributes keep the characters", Attr, 5, 80, 3, 4, 3},
  };
  for (const Case& c : cases) {
    Screen s;
    for (int row = 1; row <= 25; ++row) s.FillChar(row, 1, 80, '.', 0x07);
    std::string want_chars(static_cast<size_t>(c.span), '.');
    switch (c.kind) {
      case Write:
        s.WriteString(c.row, c.col, std::string("ABCD").substr(0, c.count), 0x1F);
        want_chars.replace(0, static_cast<size_t>(c.marked),
                           std::string("ABCD").substr(0, c.marked));
        break;
      case Fill:
        s.FillChar(c.row, c.col, c.count, '*', 0x1F);
        want_chars.replace(0, static_cast<size_t>(c.marked), std::string(c.marked, '*'));
        break;
      case Attr:
        s.ChangeAttr(c.row, c.col, c.count, 0x1F);
        break;
    }
    std::vector<int> want_attrs(static_cast<size_t>(c.span), 0x07);
    std::fill_n(want_attrs.begin(), c.marked, 0x1F);
    EXPECT_EQ(s.ReadChars(c.row, c.col, c.span), want_chars) << c.what;
    EXPECT_EQ(Attrs(s, c.row, c.col, c.span), want_attrs) << c.what;
    EXPECT_EQ(s.At(1, 1), (Cell{'.', 0x07})) << c.what << ": nothing wraps to the top";
  }
}

// Long writes go in four cells at a time: every byte value, at every offset from a
// four-cell boundary, lands in its own cell beside its attribute, and nothing past the end.
TEST(ScreenTest, LongWritesAndFillsKeepEveryByteInItsOwnCell) {
  std::string bytes;
  for (int b = 255; b >= 0; --b) bytes += static_cast<char>(b);
  for (int col = 1; col <= 4; ++col) {
    Screen s;
    s.WriteString(2, col, bytes, 0xC5);
    for (int i = 0; i < 256; ++i) {
      const int at = col - 1 + i;
      ASSERT_EQ(s.At(2 + at / 80, 1 + at % 80), (Cell{static_cast<uint8_t>(255 - i), 0xC5})) << i;
    }
    EXPECT_EQ(s.At(2 + (col + 255) / 80, 1 + (col + 255) % 80), Cell{}) << col;
    s.FillChar(9, col, 13, 0xDB, 0x80);
    EXPECT_EQ(s.ReadChars(9, col, 14), std::string(13, '\xDB') + " ") << col;
    EXPECT_EQ(s.ReadAttrs(9, col, 14), std::string(13, '\x80') + "\x07") << col;
  }
}

TEST(ScreenTest, RunsThatStartOffTheScreenWriteNothing) {
  struct Case {
    int row, col;
  } cases[] = {{0, 5}, {5, 0}, {26, 1}, {1, 81}, {-3, -3}};
  for (const Case& c : cases) {
    Screen s;
    const auto before = s.Cells();
    s.WriteString(c.row, c.col, "XYZ", 0x4F);
    s.FillChar(c.row, c.col, 10, 'X', 0x4F);
    s.ChangeAttr(c.row, c.col, 10, 0x4F);
    s.Set(c.row, c.col, Cell{'X', 0x4F});
    EXPECT_EQ(s.Cells(), before) << c.row << "," << c.col;
    EXPECT_EQ(s.ReadChars(c.row, c.col, 3), "");
    EXPECT_EQ(s.At(c.row, c.col), Cell{});
  }
}

TEST(ScreenTest, ReadBackIsClippedToTheScreen) {
  Screen s;
  s.WriteString(25, 78, "xyz", 0x21);
  EXPECT_EQ(s.ReadChars(25, 78, 10), "xyz");
  EXPECT_EQ(s.ReadAttrs(25, 79, 10), "\x21\x21");
  EXPECT_EQ(s.ReadChars(1, 1, 0), "");
}

TEST(ScreenTest, SavedRectangleComesBackExactly) {
  Screen s;
  s.WriteString(4, 9, "0123456789", 0x1E);
  s.WriteString(5, 9, "abcdefghij", 0x2F);
  const Rect r{10, 4, 13, 5};
  std::vector<uint8_t> buffer(Screen::RectBytes(r));
  ASSERT_EQ(buffer.size(), 16u);
  s.SaveRect(r, buffer.data());
  // Character then attribute, row by row.
  EXPECT_EQ(buffer[0], '1');
  EXPECT_EQ(buffer[1], 0x1E);
  EXPECT_EQ(buffer[8], 'b');
  EXPECT_EQ(buffer[9], 0x2F);

  const auto before = s.Cells();
  for (int row = 1; row <= 25; ++row) s.FillChar(row, 1, 80, '#', 0x70);
  s.RestoreRect(r, buffer.data());
  EXPECT_EQ(s.ReadChars(4, 9, 6), "#1234#");
  EXPECT_EQ(s.ReadChars(5, 9, 6), "#bcde#");
  EXPECT_EQ(s.At(5, 13), (Cell{'e', 0x2F}));
  EXPECT_NE(s.Cells(), before);
}

TEST(ScreenTest, TextWindowWritesAreRelativeAndMapped) {
  Screen s;
  s.SetTextWindow({11, 6, 30, 10});  // 20 columns, 5 rows
  s.SetTextAttr(0x1E);

  s.ClearWindow();
  EXPECT_EQ(s.ReadChars(6, 10, 22), " " + std::string(20, ' ') + " ");
  EXPECT_EQ(s.At(6, 11).attr, 0x1E);
  EXPECT_EQ(s.At(10, 30).attr, 0x1E);
  EXPECT_EQ(s.At(6, 10).attr, 0x07);  // outside untouched
  EXPECT_EQ(s.At(11, 11).attr, 0x07);
  EXPECT_EQ(s.CursorColumn(), 11);
  EXPECT_EQ(s.CursorRow(), 6);

  s.WriteWindow(2, 3, "hi", 0x4E);
  EXPECT_EQ(s.At(7, 13), (Cell{'h', 0x4E}));  // a colour screen keeps the attribute
  s.SetVideoMode(kMonoTextMode);
  s.WriteWindow(1, 1, "m", 0x4E);
  EXPECT_EQ(s.At(6, 11), (Cell{'m', 0x70}));

  // Centred on the window's width: 20 columns, 6 characters -> 7 blanks before.
  s.WriteCentered(3, "centre", 0x4E);
  EXPECT_EQ(s.ReadChars(8, 11, 20), std::string(7, ' ') + "centre" + std::string(7, ' '));
  EXPECT_EQ(s.At(8, 18).attr, 0x4E);  // written as given

  s.ResetTextWindow();
  EXPECT_EQ(s.TextWindow(), (Rect{1, 1, 80, 25}));
  s.WriteCentered(1, "0123456789", 0x07);  // 35 blanks before on 80 columns
  EXPECT_EQ(s.ReadChars(1, 36, 10), "0123456789");
}

TEST(ScreenTest, CursorPositionAndShape) {
  Screen s;
  struct Case {
    int col, row, want_col, want_row;
  } moves[] = {{40, 12, 40, 12}, {80, 25, 80, 25}, {0, 0, 1, 1}, {99, 30, 80, 25}};
  for (const auto& m : moves) {
    s.GotoXY(m.col, m.row);
    EXPECT_EQ(s.CursorColumn(), m.want_col);
    EXPECT_EQ(s.CursorRow(), m.want_row);
  }

  struct Shape {
    CursorShape shape;
    CursorStyle style;
  } shapes[] = {{kNormalCursor, CursorStyle::Normal},
                {kFatCursor, CursorStyle::Fat},
                {kBlockCursor, CursorStyle::Block},
                {kHiddenCursor, CursorStyle::Hidden},
                {CursorShape{0x26, 0x07}, CursorStyle::Hidden}};
  for (const auto& c : shapes) {
    s.SetCursorShape(c.shape);
    EXPECT_EQ(s.GetCursorShape(), c.shape);
    EXPECT_EQ(StyleOf(s.GetCursorShape()), c.style) << int(c.shape.start);
  }
  s.SetCursorShape(kFatCursor);
  s.HideCursor();
  EXPECT_EQ(StyleOf(s.GetCursorShape()), CursorStyle::Hidden);
}

TEST(ScreenTest, AttributeMappingForEachVideoMode) {
  struct Case {
    uint8_t mode, attr, mapped;
  } cases[] = {
      // A colour mode gives every attribute back, blink included.
      {3, 0x1F, 0x1F},
      {3, 0x4E, 0x4E},
      {3, 0x9F, 0x9F},
      {3, 0xFF, 0xFF},
      // Black-and-white modes 0 and 2: every colour but blue, black and the two brightest
      // becomes light grey.
      {2, 0x1F, 0x1F},
      {2, 0x4E, 0x7F},
      {2, 0x2A, 0x77},
      {2, 0x09, 0x07},
      {0, 0x4E, 0x7F},
      {0, 0xE1, 0xF1},
      // Monochrome mode 7: reverse video for black text or a grey background, otherwise
      // the background goes black.
      {7, 0x1F, 0x0F},
      {7, 0x17, 0x07},
      {7, 0x70, 0x70},
      {7, 0x30, 0x70},
      {7, 0x4E, 0x70},
      {7, 0x71, 0x70},
      {7, 0x07, 0x07},
      {7, 0x08, 0x07},
      {7, 0x01, 0x01},
      {7, 0x11, 0x01},
      {7, 0x00, 0x00},
      // Blink survives as bit 7.
      {7, 0x9F, 0x8F},
      {7, 0x8E, 0x8F},
      {7, 0xF0, 0xF0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapAttribute(c.mode, c.attr), c.mapped)
        << "mode " << int(c.mode) << " attr 0x" << std::hex << int(c.attr);
  }
  Screen s;
  s.SetVideoMode(kMonoTextMode);
  EXPECT_EQ(s.MapAttribute(0x1F), 0x0F);
}

}  // namespace
}  // namespace qcolor
