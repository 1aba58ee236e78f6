#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "platform/platform.h"
#include "ui/window/window_system.h"

namespace qcolor {
namespace {

// Everything a window must give back when it goes.
struct ScreenState {
  std::vector<Cell> cells;
  Rect text_window;
  uint8_t text_attr;
  CursorShape shape;
  int col, row;
  bool operator==(const ScreenState&) const = default;
};

ScreenState Capture(const Screen& s) {
  return {s.Cells(),          s.TextWindow(),   s.TextAttr(),
          s.GetCursorShape(), s.CursorColumn(), s.CursorRow()};
}

// A screen where every cell differs from its neighbours in character and attribute.
void Paint(Screen& s) {
  for (int row = 1; row <= s.Rows(); ++row)
    for (int col = 1; col <= s.Columns(); ++col)
      s.Set(row, col,
            Cell{static_cast<uint8_t>('a' + (row * 3 + col) % 26),
                 static_cast<uint8_t>((row * 7 + col) & 0x7F)});
}

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(uint8_t mode = kColorTextMode) : console(25, mode), p(console), ws(p) {
    Paint(p.screen);
  }
  Screen& screen() { return p.screen; }
  // The characters and attributes of a run of cells.
  std::string Chars(int row, int col, int n) { return p.screen.ReadChars(row, col, n); }
  std::vector<int> Attrs(int row, int col, int n) {
    std::vector<int> out;
    for (char a : p.screen.ReadAttrs(row, col, n)) out.push_back(static_cast<uint8_t>(a));
    return out;
  }

  HeadlessConsole console;
  Platform p;
  WindowSystem ws;
};

std::vector<int> Repeat(int value, int n) {
  return std::vector<int>(static_cast<size_t>(n), value);
}
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(WindowTest, FrameWithAndWithoutChisel) {
  // A 6 x 4 box at columns 10..15, rows 5..8, in white on blue (shaded: black on blue).
  struct Case {
    bool chisel;
    std::vector<int> top, side_left, side_right, bottom;
  } cases[] = {
      {false, Repeat(0x1F, 6), {0x1F}, {0x1F}, Repeat(0x1F, 6)},
      {true, Join(Repeat(0x1F, 5), {0x10}), {0x1F}, {0x10}, Join({0x1F}, Repeat(0x10, 5))},
  };
  for (const Case& c : cases) {
    Paint(screen());
    const std::vector<Cell> before = screen().Cells();
    ws.ChiselEnabled = c.chisel;
    ws.DrawFrame(10, 5, 15, 8, 0x1F, 0x4E, "");
    EXPECT_EQ(Chars(5, 10, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(Chars(8, 10, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(Attrs(5, 10, 6), c.top) << c.chisel;
    EXPECT_EQ(Attrs(8, 10, 6), c.bottom) << c.chisel;
    for (int row : {6, 7}) {
      EXPECT_EQ(screen().At(row, 10).ch, 0xB3);
      EXPECT_EQ(screen().At(row, 15).ch, 0xB3);
      EXPECT_EQ(Attrs(row, 10, 1), c.side_left) << c.chisel;
      EXPECT_EQ(Attrs(row, 15, 1), c.side_right) << c.chisel;
      for (int col = 11; col <= 14; ++col)  // the inside is not touched
        EXPECT_EQ(screen().At(row, col), before[static_cast<size_t>((row - 1) * 80 + col - 1)]);
    }
    EXPECT_EQ(screen().At(5, 9), before[4 * 80 + 8]);
    EXPECT_EQ(screen().At(9, 10), before[8 * 80 + 9]);
  }
}

TEST_F(WindowTest, HeaderIsCentredAndCutToTheInnerWidth) {
  struct Case {
    int left, right;
    std::string header;
    int start;
    std::string shown;
  } cases[] = {
      {5, 34, "0123456789", 15, "0123456789"},  // 30 columns: left + 10
      {5, 15, "ABCD", 8, "ABCD"},               // 11 columns: left + 3
      {5, 12, "ABCDEFGHIJ", 6, "ABCDEF"},       // cut to 6, then left + 1
  };
  for (const Case& c : cases) {
    Paint(screen());
    ws.DrawFrame(c.left, 3, c.right, 6, 0x1F, 0x4E, c.header);
    EXPECT_EQ(Chars(3, c.start, static_cast<int>(c.shown.size())), c.shown) << c.header;
    EXPECT_EQ(Attrs(3, c.start, static_cast<int>(c.shown.size())),
              Repeat(0x4E, static_cast<int>(c.shown.size())))
        << c.header;
    EXPECT_EQ(screen().At(3, c.start - 1).attr, 0x1F) << c.header;
    EXPECT_EQ(screen().At(3, c.right).ch, 0xBF) << c.header;
  }
}

TEST_F(WindowTest, BorderCharsAreGivenFromVerticalToTopLeft) {
  ws.SetBorderChars(0xBA, 0xCD, 0xBC, 0xBB, 0xC8, 0xC9);
  EXPECT_EQ(ws.BorderChars, (FrameChars{0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA}));
  ws.DrawFrame(1, 1, 3, 3, 0x07, 0x07, "");
  EXPECT_EQ(Chars(1, 1, 3), "\xC9\xCD\xBB");
  EXPECT_EQ(Chars(2, 1, 1), "\xBA");
  EXPECT_EQ(Chars(3, 1, 3), "\xC8\xCD\xBC");
}

TEST_F(WindowTest, AWindowKeepsTheFrameCharsOfWhenItWasMade) {
  WindowPtr w = ws.NewWindow(10, 5, 20, 8, true, true, false, 0x1E, 0x1F, 0x1F, "");
  ASSERT_TRUE(w);
  ws.SetBorderChars(0xBA, 0xCD, 0xBC, 0xBB, 0xC8, 0xC9);
  const FrameChars doubled = ws.BorderChars;
  ASSERT_TRUE(ws.PopUpWindow(w.get()));
  EXPECT_EQ(Chars(5, 10, 3), "\xDA\xC4\xC4");
  EXPECT_EQ(Chars(8, 18, 3), "\xC4\xC4\xD9");
  EXPECT_EQ(ws.BorderChars, doubled);
  ws.CloseTopWindow();
}

TEST_F(WindowTest, ShadowOnlyWhereItFits) {
  struct Case {
    int left, top, right, bottom;
    bool enabled, shadow;
  } cases[] = {
      {10, 5, 78, 10, true, true},                                  // right + 2 is the screen width
      {10, 5, 79, 10, true, false},                                 // one more
      {10, 5, 30, 24, true, true},   {10, 5, 30, 25, true, false},  // bottom on the last row
      {10, 5, 30, 10, false, false},
  };
  for (const Case& c : cases) {
    ws.ShadowEnabled = c.enabled;
    WindowPtr w =
        ws.NewWindow(c.left, c.top, c.right, c.bottom, true, true, false, 0x1E, 0x1F, 0x1F, "");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->shadow, c.shadow) << c.right << "," << c.bottom;
    EXPECT_EQ(static_cast<bool>(w->shadow_area), c.shadow) << c.right << "," << c.bottom;
  }
}

TEST_F(WindowTest, ShadowDarkensWhatLiesBeneathAndGoesAgain) {
  ws.ShadowEnabled = true;
  ws.ShadowAttr = 0x08;
  WindowPtr w = ws.NewWindow(10, 5, 20, 10, false, false, false, 0x1E, 0x1E, 0x1E, "");
  ASSERT_TRUE(w);
  const ScreenState before = Capture(screen());
  ASSERT_TRUE(ws.PopUpWindow(w.get()));

  // An unframed window that is not cleared shows the screen as it was, with its shadow.
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell was = before.cells[static_cast<size_t>((row - 1) * 80 + col - 1)];
      const bool below = row == 11 && col >= 12 && col <= 22;
      const bool beside = row >= 6 && row <= 10 && (col == 21 || col == 22);
      const Cell want{was.ch, below || beside ? uint8_t{0x08} : was.attr};
      ASSERT_EQ(screen().At(row, col), want) << row << "," << col;
    }
  }
  ASSERT_EQ(ws.CloseTopWindow(), w.get());
  EXPECT_EQ(Capture(screen()), before);
}

TEST_F(WindowTest, ShadowFlagIsTakenWhenTheWindowIsMade) {
  ws.ShadowEnabled = false;
  WindowPtr w = ws.NewWindow(10, 5, 20, 10, true, true, false, 0x1E, 0x1F, 0x1F, "");
  ws.ShadowEnabled = true;
  const std::vector<Cell> before = screen().Cells();
  ASSERT_TRUE(ws.PopUpWindow(w.get()));
  EXPECT_EQ(screen().At(11, 15), before[10 * 80 + 14]);
  EXPECT_EQ(screen().At(8, 21), before[7 * 80 + 20]);
  ws.CloseTopWindow();
}

TEST_F(WindowTest, NestedWindowsGiveBackEverythingStepByStep) {
  ws.ShadowEnabled = true;
  ws.ShadowAttr = 0x07;
  screen().SetTextWindow({3, 3, 70, 20});
  screen().SetTextAttr(0x2E);
  screen().SetCursorShape(kFatCursor);
  screen().GotoXY(7, 9);
  const ScreenState start = Capture(screen());

  WindowPtr one = ws.NewWindow(10, 5, 40, 15, true, true, false, 0x1E, 0x1F, 0x1B, "One");
  WindowPtr two = ws.NewWindow(30, 10, 60, 20, true, true, false, 0x70, 0x7F, 0x74, "Two");
  ASSERT_TRUE(one && two);
  ASSERT_TRUE(ws.PopUpWindow(one.get()));
  EXPECT_EQ(ws.TopWindow(), one.get());
  EXPECT_EQ(screen().TextWindow(), (Rect{11, 6, 39, 14}));
  EXPECT_EQ(screen().TextAttr(), 0x1E);
  EXPECT_EQ(screen().GetCursorShape(), kFatCursor);  // the shape current when it was made
  EXPECT_EQ(screen().CursorColumn(), 11);
  EXPECT_EQ(screen().CursorRow(), 6);
  EXPECT_EQ(screen().At(6, 11), (Cell{' ', 0x1E}));
  EXPECT_EQ(Chars(5, 24, 3), "One");

  screen().WriteWindow(2, 2, "inside one", 0x1E);
  screen().GotoXY(20, 8);
  const ScreenState with_one = Capture(screen());

  ASSERT_TRUE(ws.PopUpWindow(two.get()));
  EXPECT_EQ(ws.TopWindow(), two.get());
  EXPECT_EQ(ws.ShownCount(), 2u);
  EXPECT_EQ(screen().At(21, 35).attr, 0x07);  // its shadow over the first window's row
  screen().WriteWindow(1, 1, "inside two", 0x70);

  EXPECT_EQ(ws.CloseTopWindow(), two.get());
  EXPECT_EQ(Capture(screen()), with_one);
  EXPECT_EQ(ws.TopWindow(), one.get());
  EXPECT_EQ(ws.CloseTopWindow(), one.get());
  EXPECT_EQ(Capture(screen()), start);
  EXPECT_EQ(ws.TopWindow(), nullptr);
  EXPECT_EQ(ws.CloseTopWindow(), nullptr);
  EXPECT_EQ(Capture(screen()), start);
}

TEST_F(WindowTest, ReshownWindowsComeBackAsTheirKindSays) {
  struct Case {
    const char* what;
    bool keep_contents;
    std::string text_after;  // row 2 of the inside when shown again
    int col, row;            // cursor when shown again
  } cases[] = {
      {"keep contents", true, "kept", 13, 8},
      {"clear on show", false, "    ", 11, 6},
  };
  for (const Case& c : cases) {
    Paint(screen());
    const ScreenState start = Capture(screen());
    WindowPtr w = ws.NewWindow(10, 5, 30, 12, true, true, c.keep_contents, 0x1E, 0x1F, 0x1F, "");
    ASSERT_TRUE(ws.PopUpWindow(w.get()));
    screen().WriteWindow(2, 1, "kept", 0x1E);
    screen().GotoXY(13, 8);
    screen().SetCursorShape(kBlockCursor);
    ws.CloseTopWindow();
    EXPECT_EQ(Capture(screen()), start) << c.what;

    ASSERT_TRUE(ws.PopUpWindow(w.get())) << c.what;
    EXPECT_EQ(Chars(7, 11, 4), c.text_after) << c.what;
    EXPECT_EQ(screen().CursorColumn(), c.col) << c.what;
    EXPECT_EQ(screen().CursorRow(), c.row) << c.what;
    EXPECT_EQ(screen().GetCursorShape(), kBlockCursor) << c.what;
    ws.CloseTopWindow();
    EXPECT_EQ(Capture(screen()), start) << c.what;
  }
}

TEST_F(WindowTest, NarrowWindowsHaveNoFrame) {
  struct Case {
    int left, top, right, bottom;
  } cases[] = {{10, 5, 11, 9}, {10, 5, 20, 6}};
  for (const Case& c : cases) {
    WindowPtr w =
        ws.NewWindow(c.left, c.top, c.right, c.bottom, true, false, false, 0x1E, 0x4F, 0x1F, "");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->framed);
    EXPECT_EQ(w->Inner(), w->Outer());
    EXPECT_EQ(w->frame_chars, (FrameChars{' ', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(w->frame_attr, 0x1E);
  }
}

TEST_F(WindowTest, RefusalsChangeNothing) {
  const size_t level = p.heap.Used();
  EXPECT_FALSE(ws.NewWindow(20, 5, 10, 8, true, true, false, 0x1E, 0x1F, 0x1F, ""));
  EXPECT_FALSE(ws.NewWindow(10, 8, 20, 5, false, true, false, 0x1E, 0x1F, 0x1F, ""));
  EXPECT_FALSE(ws.NewWindow(12, 5, 10, 5, false, true, false, 0x1E, 0x1F, 0x1F, ""));
  EXPECT_EQ(p.heap.Used(), level);

  const ScreenState start = Capture(screen());
  EXPECT_FALSE(ws.PopUpWindow(nullptr));
  WindowPtr w = ws.NewWindow(10, 5, 20, 10, true, true, false, 0x1E, 0x1F, 0x1F, "");
  ASSERT_TRUE(ws.PopUpWindow(w.get()));
  const ScreenState shown = Capture(screen());
  EXPECT_FALSE(ws.PopUpWindow(w.get()));  // already shown
  EXPECT_EQ(Capture(screen()), shown);
  EXPECT_EQ(ws.ShownCount(), 1u);
  ws.CloseTopWindow();
  EXPECT_EQ(Capture(screen()), start);
  ws.FreeWindow(std::move(w));
  ws.FreeWindow(WindowPtr(nullptr, WindowDeleter{&ws}));
  EXPECT_EQ(p.heap.Used(), level);
}

TEST_F(WindowTest, OutOfMemoryGivesNoWindowAndLeaksNothing) {
  ws.ShadowEnabled = true;
  const size_t level = p.heap.Used();
  const size_t blocks = p.heap.Blocks();
  // Every bound below what the window needs fails at some step of the making.
  int failures = 0;
  for (size_t extra = 0;; extra += Heap::kGranule) {
    p.heap.SetBound(level + extra);
    WindowPtr w = ws.NewWindow(10, 5, 30, 12, true, true, true, 0x1E, 0x1F, 0x1F, "Header");
    if (w) break;
    ++failures;
    EXPECT_EQ(p.heap.Used(), level) << extra;
    EXPECT_EQ(p.heap.Blocks(), blocks) << extra;
    ASSERT_LT(extra, 10000u);
  }
  EXPECT_GT(failures, 0);
  EXPECT_EQ(p.heap.Used(), level);

  // No room for the stack entry: false, nothing drawn, the window stays hidden.
  p.heap.SetBound(Heap::kDefaultBound);
  WindowPtr w = ws.NewWindow(10, 5, 30, 12, true, true, true, 0x1E, 0x1F, 0x1F, "Header");
  ASSERT_TRUE(w);
  p.heap.SetBound(p.heap.Used());
  const ScreenState start = Capture(screen());
  EXPECT_FALSE(ws.PopUpWindow(w.get()));
  EXPECT_EQ(Capture(screen()), start);
  EXPECT_FALSE(w->shown);
  EXPECT_EQ(ws.TopWindow(), nullptr);
  p.heap.SetBound(Heap::kDefaultBound);
  EXPECT_TRUE(ws.PopUpWindow(w.get()));
  ws.CloseTopWindow();
  w.reset();
  EXPECT_EQ(p.heap.Used(), level);
}

class MonochromeWindowTest : public WindowTest {
 protected:
  MonochromeWindowTest() : WindowTest(kMonoTextMode) {}
};

TEST_F(MonochromeWindowTest, WindowsMapTheirAttributesFramesDoNot) {
  ws.ShadowEnabled = true;
  ws.ShadowAttr = 0x4E;
  WindowPtr w = ws.NewWindow(10, 5, 30, 12, true, true, false, 0x1E, 0x4F, 0x30, "");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->body_attr, 0x0F);
  EXPECT_EQ(w->frame_attr, 0x70);
  EXPECT_EQ(w->header_attr, 0x70);
  EXPECT_EQ(w->shadow_attr, 0x70);
  ws.DrawFrame(40, 5, 50, 8, 0x1E, 0x1E, "");
  EXPECT_EQ(screen().At(5, 40).attr, 0x1E);
}

// An exception on its way through the code that showed a window (a scripted run ending in a
// dialog) drops the window while it is shown: it leaves the stack with it, so that nothing
// is closed or restored from its freed blocks later.
TEST_F(WindowTest, AWindowDroppedByAnExceptionLeavesTheStack) {
  WindowPtr below = ws.NewWindow(5, 3, 30, 10, true, true, false, 0x1E, 0x1F, 0x1F, "");
  ASSERT_TRUE(ws.PopUpWindow(below.get()));
  try {
    WindowPtr w = ws.NewWindow(10, 5, 20, 8, true, true, false, 0x1E, 0x1F, 0x1F, "");
    ASSERT_TRUE(ws.PopUpWindow(w.get()));
    throw std::runtime_error("the run ends here");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ws.ShownCount(), 1u);
  EXPECT_EQ(ws.TopWindow(), below.get());
  EXPECT_EQ(ws.CloseTopWindow(), below.get());
}

// A window dropped while on the stack would be restored later from freed blocks; the test
// builds stop at the drop.
TEST_F(WindowTest, DroppingAShownWindowStopsATestBuild) {
#if !defined(QCOLOR_CHECKS)
  GTEST_SKIP() << "built without QCOLOR_CHECKS";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        WindowPtr w = ws.NewWindow(10, 5, 20, 8, true, true, false, 0x1E, 0x1F, 0x1F, "");
        ws.PopUpWindow(w.get());
        w.reset();
      },
      "check failed: std::uncaught_exceptions\\(\\) > 0");
}

}  // namespace
}  // namespace qcolor
