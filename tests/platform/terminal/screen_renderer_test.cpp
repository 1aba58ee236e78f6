#include "platform/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <regex>

#include "platform/terminal/color_palette.h"
#include "platform/terminal/glyph_map.h"
#include "platform/terminal/mini_terminal.h"

namespace qcolor {
namespace {

using test::MiniTerminal;

constexpr char kXtermAcsc[] = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

RenderCaps Caps(ColorDepth depth, bool utf8 = true) {
  RenderCaps caps;
  caps.depth = depth;
  caps.utf8 = utf8;
  caps.acsc = kXtermAcsc;
  caps.smacs = "\x1b(0";
  caps.rmacs = "\x1b(B";
  caps.cursor_shapes = {"", "\x1b[3 q", "\x1b[5 q", "\x1b[1 q"};
  return caps;
}

struct Variant {
  const char* name;
  RenderCaps caps;
};

std::vector<Variant> Variants() {
  return {{"256 colours", Caps(ColorDepth::Palette256)},
          {"24-bit", Caps(ColorDepth::TrueColor)},
          {"16 colours", Caps(ColorDepth::Ansi16)},
          {"8 colours", Caps(ColorDepth::Ansi8)},
          {"monochrome", Caps(ColorDepth::Mono)},
          {"8 colours without UTF-8", Caps(ColorDepth::Ansi8, false)}};
}

// Every cell of the terminal shows the screen cell's glyph in its pen.
::testing::AssertionResult Shows(const MiniTerminal& term, const Screen& screen,
                                 const RenderCaps& caps) {
  if (!term.Unknown().empty())
    return ::testing::AssertionFailure() << "unknown output " << term.Unknown();
  const GlyphMap glyphs(caps.utf8, caps.acsc);
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int col = 1; col <= screen.Columns(); ++col) {
      const Cell cell = screen.At(row, col);
      const Glyph& glyph = glyphs[HidesText(cell.attr, caps.depth) ? uint8_t{' '} : cell.ch];
      std::string sgr;
      AppendPenChange(nullptr, PenFor(cell.attr, caps.depth), caps.depth, sgr);
      const MiniTerminal::Cell& shown = term.At(row, col);
      if (shown.text != glyph.text || shown.acs != glyph.acs ||
          !(shown.sgr == MiniTerminal::Parse(sgr)))
        return ::testing::AssertionFailure()
               << "cell " << row << "," << col << " (char " << int{cell.ch} << ", attr "
               << int{cell.attr} << ") shows '" << shown.text << "' acs " << shown.acs;
    }
  }
  return ::testing::AssertionSuccess();
}

std::string Render(ScreenRenderer& r, const Screen& s, const PointerOverlay& p = {}) {
  std::string out;
  r.SetFrame(s, p);
  r.Flush(out);
  return out;
}

// An 80 x 25 screen of blanks (white on blue, the cursor hidden), already shown on the
// terminal.
struct BlanksShown {
  explicit BlanksShown(const RenderCaps& caps) : renderer(caps, 80, 25) {
    screen.HideCursor();
    screen.FillChar(1, 1, 80 * 25, ' ', 0x1F);
    term.Run(Render(renderer, screen));
  }
  Screen screen{80, 25};
  ScreenRenderer renderer;
  MiniTerminal term{80, 25};
};

// Rounds of scattered cells, runs and rectangles, as menus and dialogs draw, on a screen
// `columns` wide: after each the terminal shows the screen.
void EditsKeepTheTerminalEqual(const RenderCaps& caps, int columns) {
  constexpr int kRows = 25;
  Screen screen(columns, kRows);
  screen.HideCursor();
  for (int i = 0; i < columns * kRows; ++i)
    screen.Set(i / columns + 1, i % columns + 1,
               Cell{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7)});
  ScreenRenderer renderer(caps, columns, kRows);
  MiniTerminal term(columns, kRows);
  term.Run(Render(renderer, screen));
  ASSERT_TRUE(Shows(term, screen, caps));

  std::mt19937 rng(7);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 60; ++round) {
    for (int k = pick(1, 6); k > 0; --k) {
      const auto ch = static_cast<uint8_t>(pick(0, 255));
      const auto attr = static_cast<uint8_t>(pick(0, 3) == 0 ? pick(0, 255) : 0x1F);
      if (pick(0, 1) == 0) {
        screen.Set(pick(1, kRows), pick(1, columns), Cell{ch, attr});
      } else {
        screen.FillChar(pick(1, kRows), pick(1, columns), pick(1, 30), ch, attr);
      }
    }
    term.Run(Render(renderer, screen));
    ASSERT_TRUE(Shows(term, screen, caps)) << "round " << round;
  }
}

TEST(ScreenRenderer, KeepsTheTerminalEqualToTheScreenThroughEdits) {
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.name);
    EditsKeepTheTerminalEqual(v.caps, 80);
  }
  // A terminal wider than the renderer keeps a table of moves for.
  SCOPED_TRACE("300 columns");
  EditsKeepTheTerminalEqual(Caps(ColorDepth::Palette256), 300);
}

TEST(ScreenRenderer, WritesNothingWhenNothingChangedAndOneCellForOneChange) {
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.name);
    Screen screen(80, 25);
    screen.HideCursor();
    screen.FillChar(1, 1, 80 * 25, 0xB1, 0x10);
    screen.FillChar(25, 1, 80, ' ', 0x1F);
    ScreenRenderer renderer(v.caps, 80, 25);
    MiniTerminal term(80, 25);
    term.Run(Render(renderer, screen));
    EXPECT_EQ(Render(renderer, screen), "");

    // The worst single change: far from the last cell written, another foreground,
    // background and blink.  With 24-bit colour that takes a few bytes more (the
    // colours are spelled out); there the change of a clock digit is measured.
    const bool rgb = v.caps.depth == ColorDepth::TrueColor;
    if (rgb) {
      screen.Set(25, 75, Cell{'7', 0x1F});
    } else {
      screen.Set(12, 40, Cell{0xDB, 0xCE});
    }
    const std::string bytes = Render(renderer, screen);
    EXPECT_LT(bytes.size(), 40u) << bytes;
    term.Run(bytes);
    EXPECT_TRUE(Shows(term, screen, v.caps));
    // No other cell was touched: a terminal of blanks gets only that one.
    MiniTerminal blank(80, 25);
    blank.Run(bytes);
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const bool changed = rgb ? row == 25 && col == 75 : row == 12 && col == 40;
        if (!changed) {
          ASSERT_EQ(blank.At(row, col).text, " ") << row << "," << col;
        }
      }
    }
  }
}

// A pen is taken once for all its cells in a frame, whatever rows they are on: a change
// of colour costs more bytes than a move between rows.
TEST(ScreenRenderer, TakesEachPenOnceAFrame) {
  const RenderCaps caps = Caps(ColorDepth::Palette256);
  BlanksShown shown(caps);
  Screen& screen = shown.screen;
  ScreenRenderer& renderer = shown.renderer;
  MiniTerminal& term = shown.term;

  screen.WriteString(3, 5, "red", 0x4E);
  screen.WriteString(10, 5, "green", 0x2F);
  screen.WriteString(20, 5, "red again", 0x4E);
  screen.WriteString(20, 30, "green again", 0x2F);
  const std::string bytes = Render(renderer, screen);
  term.Run(bytes);
  EXPECT_TRUE(Shows(term, screen, caps));
  const std::regex sgr("\x1b\\[[0-9;]*m");
  const auto pens =
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), sgr), std::sregex_iterator());
  EXPECT_EQ(pens, 2) << bytes;
}

TEST(ScreenRenderer, PlacesAndShapesTheCursorAsTheScreenSays) {
  Screen screen(80, 25);
  ScreenRenderer renderer(Caps(ColorDepth::Palette256), 80, 25);
  MiniTerminal term(80, 25);
  struct Step {
    CursorShape shape;
    int col, row;
    bool visible;
    int terminal_shape;
  };
  const Step steps[] = {
      {kNormalCursor, 10, 5, true, 3}, {kFatCursor, 11, 5, true, 5},
      {kBlockCursor, 1, 25, true, 1},  {kHiddenCursor, 1, 25, false, 1},
      {kNormalCursor, 80, 1, true, 3},
  };
  for (const Step& s : steps) {
    screen.SetCursorShape(s.shape);
    screen.GotoXY(s.col, s.row);
    term.Run(Render(renderer, screen));
    EXPECT_EQ(term.CursorVisible(), s.visible) << s.col << "," << s.row;
    EXPECT_EQ(term.CursorShape(), s.terminal_shape);
    if (s.visible) {
      EXPECT_EQ(term.CursorCol(), s.col);
      EXPECT_EQ(term.CursorRow(), s.row);
    }
    EXPECT_EQ(Render(renderer, screen), "") << "the same cursor again";
  }
}

TEST(ScreenRenderer, DrawsThePointerOverItsCellAndRemovesItWhenItMoves) {
  Screen screen(80, 25);
  screen.HideCursor();
  screen.FillChar(1, 1, 80 * 25, 0xB1, 0x10);
  const RenderCaps caps = Caps(ColorDepth::Palette256);
  ScreenRenderer renderer(caps, 80, 25);
  MiniTerminal term(80, 25);
  PointerOverlay pointer{true, 3, 2, 0x77FF, 0x7700};
  term.Run(Render(renderer, screen, pointer));
  // (0x10B1 AND 0x77FF) XOR 0x7700 = 0x67B1: the character stays, the colours invert.
  Screen expected = screen;
  expected.Set(2, 3, Cell{0xB1, 0x67});
  EXPECT_TRUE(Shows(term, expected, caps));

  pointer.col = 4;
  term.Run(Render(renderer, screen, pointer));
  expected = screen;
  expected.Set(2, 4, Cell{0xB1, 0x67});
  EXPECT_TRUE(Shows(term, expected, caps));

  pointer.shown = false;
  term.Run(Render(renderer, screen, pointer));
  EXPECT_TRUE(Shows(term, screen, caps));
}

TEST(ScreenRenderer, RedrawsInFullAfterTheTerminalWasDisturbed) {
  Screen screen(80, 25);
  screen.HideCursor();
  screen.WriteString(3, 5, "Colors", 0x1E);
  const RenderCaps caps = Caps(ColorDepth::Palette256, false);
  ScreenRenderer renderer(caps, 80, 25);
  MiniTerminal term(80, 25);
  term.Run(Render(renderer, screen));
  term.Run("\x1b(0\x1b[1;33m\x1b[2Jqqqq\x1b[5;5Hgarbage");  // a stop, a shell, a resize
  renderer.Invalidate();
  term.Run(Render(renderer, screen));
  EXPECT_TRUE(Shows(term, screen, caps));
}

// A blank shows only its background, so it is written in the foreground the pen has; but
// a terminal may draw the cursor in its cell's foreground, so the blank under the cursor
// gets its own.
TEST(ScreenRenderer, WritesABlankInThePensForegroundButNotUnderTheCursor) {
  RenderCaps caps = Caps(ColorDepth::Palette256);
  caps.blank_foreground_free = true;
  BlanksShown shown(caps);
  Screen& screen = shown.screen;
  ScreenRenderer& renderer = shown.renderer;
  MiniTerminal& term = shown.term;
  screen.WriteString(5, 10, "ab", 0x1E);
  screen.FillChar(5, 12, 3, ' ', 0x17);
  const std::string bytes = Render(renderer, screen);
  EXPECT_EQ(bytes.find("38;5;"), bytes.rfind("38;5;")) << "one foreground: " << bytes;
  term.Run(bytes);
  EXPECT_EQ(term.At(5, 13).text, " ");
  EXPECT_EQ(term.At(5, 13).sgr, term.At(5, 10).sgr);

  screen.SetCursorShape(kNormalCursor);
  screen.GotoXY(13, 5);
  term.Run(Render(renderer, screen));
  std::string own;
  AppendPenChange(nullptr, PenFor(0x17, ColorDepth::Palette256), ColorDepth::Palette256, own);
  EXPECT_EQ(term.At(5, 13).sgr, MiniTerminal::Parse(own));
  EXPECT_EQ(term.CursorCol(), 13);
}

TEST(ScreenRenderer, LeavesTheLastCellAloneWhereWritingItWouldScroll) {
  RenderCaps caps = Caps(ColorDepth::Palette256);
  caps.last_cell_writable = false;
  Screen screen(80, 25);
  screen.HideCursor();
  screen.FillChar(25, 70, 11, 'x', 0x1F);
  ScreenRenderer renderer(caps, 80, 25);
  MiniTerminal term(80, 25);
  term.Run(Render(renderer, screen));
  EXPECT_EQ(term.At(25, 79).text, "x");
  EXPECT_EQ(term.At(25, 80).text, " ");
}

}  // namespace
}  // namespace qcolor
