// The renderer's bytes for a session of the whole editor, replayed through a terminal
// emulator (libvterm): after every frame each cell shows what the same screen written
// from scratch, cell by cell in its own pen, shows there: the same character, background
// and attributes, and the same foreground but on a blank (whose foreground the renderer
// may leave as the pen has it).  REP is in use where the terminal has it.
#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/terminal/screen_renderer.h"
#include "support/editor_run.h"
#include "support/headless_editor.h"
#include "support/scratch_dir.h"

namespace qcolor {
namespace {

struct VTermDeleter {
  void operator()(VTerm* vt) const { vterm_free(vt); }
};

class Emulator {
 public:
  explicit Emulator(int rows = 25, int columns = 80)
      : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    vterm_screen_reset(screen_, 1);
    Run("\x1b[?7l");  // no automatic margins, as the editor asks
  }
  void Run(const std::string& bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }
  VTermScreenCell At(int row, int col) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
    vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
    return cell;
  }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

 private:
  std::unique_ptr<VTerm, VTermDeleter> vt_;
  VTermScreen* screen_;
  int rows_, columns_;
};

// Every cell addressed and written in its own pen from the reset one, the mouse pointer's
// cell as (cell AND screen mask) XOR cursor mask.
std::string FromScratch(const Screen& screen, const PointerOverlay& pointer,
                        const RenderCaps& caps) {
  const GlyphMap glyphs(caps.utf8, caps.acsc);
  std::string out = "\x1b[m\x1b[H\x1b[2J";
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int col = 1; col <= screen.Columns(); ++col) {
      Cell cell = screen.At(row, col);
      if (pointer.shown && pointer.row == row && pointer.col == col) {
        const auto word = static_cast<uint16_t>(((cell.attr << 8 | cell.ch) & pointer.screen_mask) ^
                                                pointer.cursor_mask);
        cell = Cell{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
      }
      out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
      AppendPenChange(nullptr, PenFor(cell.attr, caps.depth), caps.depth, out);
      out += glyphs[cell.ch].text;
    }
  }
  return out;
}

bool SameColor(VTermColor a, VTermColor b) {
  return a.rgb.red == b.rgb.red && a.rgb.green == b.rgb.green && a.rgb.blue == b.rgb.blue;
}

::testing::AssertionResult SameCells(const Emulator& shown, const Emulator& want) {
  for (int row = 1; row <= want.Rows(); ++row) {
    for (int col = 1; col <= want.Columns(); ++col) {
      const VTermScreenCell a = shown.At(row, col), b = want.At(row, col);
      const bool blank = b.chars[0] == ' ' || b.chars[0] == 0;
      const bool same = a.chars[0] == b.chars[0] && SameColor(a.bg, b.bg) &&
                        a.attrs.blink == b.attrs.blink && a.attrs.reverse == b.attrs.reverse &&
                        a.attrs.underline == b.attrs.underline &&
                        (blank || (SameColor(a.fg, b.fg) && a.attrs.bold == b.attrs.bold));
      if (!same)
        return ::testing::AssertionFailure()
               << "cell " << row << "," << col << " shows " << a.chars[0] << " fg "
               << int{a.fg.rgb.red} << " bg " << int{a.bg.rgb.red} << " bold " << a.attrs.bold
               << ", " << b.chars[0] << " fg " << int{b.fg.rgb.red} << " bg " << int{b.bg.rgb.red}
               << " bold " << b.attrs.bold << " wanted";
    }
  }
  return ::testing::AssertionSuccess();
}

RenderCaps Caps(ColorDepth depth, bool rep, bool blank_foreground_free = true) {
  RenderCaps caps;
  caps.depth = depth;
  caps.rep = rep;
  caps.blank_foreground_free = blank_foreground_free;
  caps.cursor_shapes = {"", "\x1b[3 q", "\x1b[5 q", "\x1b[1 q"};
  return caps;
}

TEST(EmulatorReplay, EveryFrameOfASessionShowsExactly) {
  struct Variant {
    const char* name;
    RenderCaps caps;
  } variants[] = {
      {"256 colours, REP", Caps(ColorDepth::Palette256, true)},
      // As on a real terminal: every blank in its own foreground.
      {"256 colours, REP, blanks in their own colours", Caps(ColorDepth::Palette256, true, false)},
      {"24-bit, REP", Caps(ColorDepth::TrueColor, true)},
      {"16 colours", Caps(ColorDepth::Ansi16, false)},
      {"8 colours, REP", Caps(ColorDepth::Ansi8, true)}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    test::ScratchDir dir;
    test::HeadlessEditor h;
    using namespace keys;
    auto letter = [](char c) { return static_cast<uint16_t>(LetterScan(c) << 8 | c); };
    // Every screen of the outer box, a screen's box, the colour chooser, a hot letter and
    // the switches, each key typed once the editor waits for it.
    std::vector<uint16_t> typed(16, kDown);
    for (uint16_t k :
         {kHome, letter('r'), kDown, kDown, kEnter, kRight, kRight, kDown, kLeft, kUp, kEsc})
      typed.push_back(k);
    typed.insert(typed.end(), 15, kDown);
    for (uint16_t k : {kEsc, letter('l'), kEnd, kEnter, kRight, kEnter, kEsc, kHome, letter('w'),
                       letter('c'), letter('w'), letter('c')})
      typed.push_back(k);
    for (uint16_t k : typed) {
      h.console.Idle(1);
      h.console.Key(k);
    }
    ScreenRenderer renderer(v.caps, 80, 25);
    Emulator shown;
    int frames = 0;
    h.console.on_present = [&](const Screen& screen, const PointerOverlay& pointer) {
      std::string out;
      renderer.SetFrame(screen, pointer);
      renderer.Flush(out);
      shown.Run(out);
      Emulator want;
      want.Run(FromScratch(screen, pointer, v.caps));
      ASSERT_TRUE(SameCells(shown, want)) << "frame " << frames;
      ++frames;
    };
    test::RunWholeEditor(h);
    EXPECT_GT(frames, 40);
  }
}

// A repeat spells its count in at most three digits: on a terminal 1,200 columns wide a
// row of 1,100 equal characters goes out as repeats of 999 cells at most, by both writers
// (the usual terminal's, and the one that writes blanks in any foreground).
TEST(EmulatorReplay, ARepeatLongerThanAThreeDigitCountShowsExactly) {
  for (const bool blank_foreground_free : {false, true}) {
    SCOPED_TRACE(blank_foreground_free ? "blanks in any foreground" : "the usual terminal");
    const RenderCaps caps = Caps(ColorDepth::Palette256, true, blank_foreground_free);
    Screen screen(1200, 3);
    screen.HideCursor();
    ScreenRenderer renderer(caps, 1200, 3);
    Emulator shown(3, 1200);
    const auto show = [&] {
      std::string out;
      renderer.SetFrame(screen, PointerOverlay{});
      renderer.Flush(out);
      shown.Run(out);
      Emulator want(3, 1200);
      want.Run(FromScratch(screen, PointerOverlay{}, caps));
      return SameCells(shown, want);
    };
    ASSERT_TRUE(show());
    screen.FillChar(2, 50, 1100, 'x', 0x1E);
    EXPECT_TRUE(show());
  }
}

}  // namespace
}  // namespace qcolor
