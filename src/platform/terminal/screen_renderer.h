// Writes the PC screen to an ANSI terminal.  It remembers what the terminal shows and, for
// each new frame, looks only at the rows the screen wrote since, compares them in place
// and writes only the cells that changed: the cells of one colour together, over the
// whole frame, as a move between rows costs less than changing colour and back, a short
// gap written over where that is shorter than moving, every move the shortest there is, and runs of
// one ASCII character repeated (REP) where the terminal has it.  Where the caller allows it, a
// blank cell goes out in whatever foreground the pen has (a blank shows only its
// background).  The mouse pointer is drawn over its cell, and the cursor is left where and
// as the screen says.
//
// The work follows the changed cells: a row the screen did not write since is passed over
// unread, a row written as it was is passed over by one comparison, the others are marked
// sixteen cells at a time (RowChanges) and their runs found from the marks, and a changed
// cell costs a glyph's bytes copied from a table of fixed-size entries and a length added.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "platform/terminal/color_palette.h"
#include "platform/terminal/cursor_moves.h"
#include "platform/terminal/glyph_map.h"
#include "platform/terminal/pen_codes.h"
#include "platform/terminal/row_changes.h"

namespace qcolor {

// What the renderer needs to know of the terminal.  The defaults are an xterm with 256
// colours in a UTF-8 locale, every cell written in its own pen, without REP.
struct RenderCaps {
  ColorDepth depth = ColorDepth::Palette256;
  bool utf8 = true;
  std::string acsc;          // pairs of VT100 graphics character and the byte that shows it
  std::string smacs, rmacs;  // alternate character set on and off
  std::string clear = "\x1b[H\x1b[2J";
  std::string hide_cursor = "\x1b[?25l";
  std::string show_cursor = "\x1b[?25h";
  // Sent after show_cursor to give the cursor its shape, by CursorStyle.
  std::array<std::string, 4> cursor_shapes;
  // False on a terminal that scrolls when its bottom-right cell is written.
  bool last_cell_writable = true;
  // The terminal repeats the character before it (REP, CSI n b); used for one-byte
  // characters only.
  bool rep = false;
  // A blank may be written in any foreground: nothing but its background shows (except
  // under the cursor, which some terminals draw in the cell's foreground).
  bool blank_foreground_free = false;
};

class ScreenRenderer {
 public:
  ScreenRenderer(const RenderCaps& caps, int columns, int rows);

  // Takes the next frame: the screen's cells with the pointer drawn over its cell, and the
  // cursor.  The screen is read in place by the Flush that follows, so it must stay as it
  // is until then.
  void SetFrame(const Screen& screen, const PointerOverlay& pointer);
  // Appends the bytes that bring the terminal from what it shows to the frame.
  void Flush(std::string& out);
  // What the terminal shows is unknown (first frame, resize, resume after a stop): the
  // next Flush clears it and writes every cell.
  void Invalidate();

  // A cursor shape was sent: on the way out the terminal's own shape must be put back.
  bool CursorShaped() const { return cursor_shaped_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  // How each character is written: its bytes, and whether the alternate character set
  // shows it.  Eight bytes, so that a glyph is copied with one load and one store.
  struct alignas(8) GlyphCode {
    std::array<char, 4> bytes{};
    uint8_t size = 0;
    bool acs = false;
    bool blank = false;  // shows nothing but its background
  };
  // A stretch of changed cells of a row that one pen writes, columns from 0.  (Without
  // defaults: the frame's room for runs is touched only as far as a frame fills it.)
  struct Run {
    int start, end;  // end not included
    uint8_t pen;     // the attribute whose pen writes it
    uint8_t pen_id;  // and that pen's number (PenCodes::PenId)
    bool blank_only;
    bool done;
    int next;  // the next run of the same pen in the frame, -1 for none
    int row;
  };
  // The runs of one pen in the frame being written: the first and the last (linked by
  // Run::next), valid while `mark` is the frame's.
  struct PenRuns {
    uint32_t mark = 0;
    int first = -1, last = -1;
  };
  // A row's cells in the frame and its runs among the frame's.
  struct RowRuns {
    const Cell* cells = nullptr;
    int first = 0, count = 0;
  };
  // Where the terminal's cursor is and the pen it has, while a frame is written.
  struct TerminalState {
    CursorAt at;
    uint8_t pen = 0;
    bool pen_known = false;
  };
  // Only short gaps are worth writing over.
  static constexpr int kMaxOverwrite = 8;
  // Where the bytes of a frame go: a buffer that holds the most a frame can take.
  struct Writer {
    char* at;
  };

  size_t Index(int row, int col) const {
    return static_cast<size_t>((row - 1) * columns_ + col - 1);
  }
  // The glyph a cell shows: its character's, or a blank's in an attribute that hides text.
  uint8_t GlyphIndex(Cell cell) const {
    return static_cast<uint8_t>((cell.ch & glyph_keep_[cell.attr]) | glyph_fill_[cell.attr]);
  }
  const GlyphCode& GlyphOf(Cell cell) const { return glyphs_[GlyphIndex(cell)]; }
  bool IsBlank(Cell cell) const { return caps_.blank_foreground_free && GlyphOf(cell).blank; }
  bool RowUnchanged(int row) const;
  const Cell* FrameRow(int row);
  int FindRowRuns(int row, bool full, int first);
  void WriteFrame(int runs, Writer& w);
  void NextFrameMark();
  int FindRuns(int row, const RowChanges& changes, const Cell* cells, int count, int first);
  int FindBlankRuns(int row, const RowChanges& changes, const Cell* cells, int count, int first);
  int ExtendRun(Run& run, const Cell* cells, int end) const;
  void WriteRuns(int row, Run* runs, int count, const Cell* cells, Writer& w);
  char* WritePlainRuns(int count, char* out);
  char* WritePlainRun(int row, const Run& run, const Cell* cells, char* out,
                      TerminalState& state) const;
  int GapStart(int row, const Run& run, const Cell* cells, CursorAt at, uint8_t pen,
               bool pen_known) const;
  uint8_t PenFor(const Run& run) const;
  uint8_t PenIdOf(const Run& run) const {
    return caps_.blank_foreground_free ? pens_.PenId(PenFor(run)) : run.pen_id;
  }
  void WriteRun(int row, const Run& run, const Cell* cells, Writer& w);
  // The cursor stands a short way left of column `col` of the row: a gap that may be
  // worth writing over.
  static bool GapNear(CursorAt at, int row, int col) {
    return at.row == row && at.col < col && col - at.col <= kMaxOverwrite;
  }
  // Whether the cells from the cursor (state.at) up to column `to` of the row can be written
  // over as they are shown, in the pen the terminal has, and in how many bytes.
  bool GapWritable(int row, const TerminalState& state, int to, const Cell* cells,
                   size_t& bytes) const;
  void WriteCells(int row, int from, int to, const Cell* cells, Writer& w);
  template <bool UseRep>
  char* WritePlainCells(const RowChanges& changes, const Cell* cells, int from, int to,
                        char* out) const;
  static char* WriteGlyphs(const GlyphCode* glyphs, const Cell* from, const Cell* to, char* out);
  static char* WriteRepeats(const GlyphCode& glyph, int same, char* out);
  void WriteAnyCells(int row, int from, int to, const Cell* cells, Writer& w);
  int Repeats(const Cell* cells, int c, int to, uint8_t glyph) const;
  void NoteInexact(int row, const Cell* cells, int from, int to, bool blank);
  void MoveTo(int row, int col, Writer& w);
  void SetPen(uint8_t attr, Writer& w);
  void SetAcs(bool on, Writer& w);
  void PlaceCursor(Writer& w);
  char* FrameBuffer();

  RenderCaps caps_;
  PenCodes pens_;
  CursorMoves moves_;
  std::vector<RowChanges> changes_;  // of each row
  std::array<GlyphCode, 256> glyphs_;
  // By attribute: the character bits a cell keeps and the glyph it takes instead, so that
  // an attribute that shows nothing of a character (black on black in monochrome) shows
  // a blank.
  std::array<uint8_t, 256> glyph_keep_, glyph_fill_;
  // Every cell goes out as its character's glyph, without the alternate character set,
  // and every blank in its own foreground.
  bool plain_cells_ = true;
  int columns_, rows_;

  // The frame: the screen's own cells, or a copy when its size is not the terminal's.
  const Screen* screen_ = nullptr;
  const Cell* frame_ = nullptr;
  bool frame_versioned_ = false;  // rows not written since they were seen can be passed over
  std::vector<Cell> frame_copy_;
  bool pointer_on_ = false;
  int pointer_row_ = 0, pointer_col_ = 0;
  Cell pointer_cell_;
  int drawn_pointer_row_ = 0;  // the row that showed the pointer last
  std::vector<Cell> row_cells_;
  int cursor_col_ = 1, cursor_row_ = 1;
  CursorStyle cursor_style_ = CursorStyle::Hidden;

  // What the terminal shows.
  std::vector<Cell> shown_;
  std::vector<uint64_t> seen_;    // each row's version when it was last brought up to date
  std::vector<uint8_t> inexact_;  // a blank written in a foreground not its own
  bool shown_valid_ = false;
  bool redrawing_ = false;
  uint8_t pen_ = 0;  // the attribute whose pen the terminal has
  bool pen_known_ = false;
  bool acs_on_ = false;
  bool acs_known_ = false;
  CursorAt at_;  // where the terminal's cursor is; row 0 when unknown
  std::optional<CursorStyle> shown_style_;
  bool cursor_shaped_ = false;

  // The runs of a frame, and its bytes (made when first needed and never
  // filled in advance: only the part a frame writes is ever touched).
  std::unique_ptr<Run[]> runs_;
  std::vector<RowRuns> row_runs_;
  std::vector<int> changed_rows_;  // the rows with runs, in order
  std::array<PenRuns, 256> pen_runs_{};
  uint32_t frame_mark_ = 0;
  std::unique_ptr<char[]> buffer_;
  size_t buffer_size_ = 0;
};

}  // namespace qcolor
