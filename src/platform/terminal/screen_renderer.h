// Writes the PC screen to an ANSI terminal.  It remembers what the terminal shows and, for
// each new frame, writes only the cells that changed, reaching each with the shortest
// cursor move (absolute, relative, carriage return and line feed, or by writing over the
// cells in between) and changing the pen only where the attribute changes.  The mouse
// pointer is drawn over its cell, and the cursor is left where and as the screen says.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "platform/terminal/color_palette.h"
#include "platform/terminal/glyph_map.h"

namespace qcolor {

// What the renderer needs to know of the terminal.  The defaults are an xterm with 256
// colours in a UTF-8 locale.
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
};

class ScreenRenderer {
 public:
  ScreenRenderer(const RenderCaps& caps, int columns, int rows);

  // Takes the next frame: the screen's cells with the pointer drawn over its cell, and the
  // cursor.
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
  size_t Index(int row, int col) const {
    return static_cast<size_t>((row - 1) * columns_ + col - 1);
  }
  size_t RowBytes() const { return static_cast<size_t>(columns_) * sizeof(Cell); }
  const Glyph& GlyphOf(Cell cell) const;
  void WriteCell(int row, int col, std::string& out);
  void MoveTo(int row, int col, std::string& out);
  std::string HorizontalMove(int row, int from, int to) const;
  // The bytes that rewrite cells from..to-1 of a row as shown, when the pen and the
  // character set fit them all; nothing otherwise.
  std::optional<std::string> Overwrite(int row, int from, int to) const;
  void SetPen(const Pen& pen, std::string& out);
  void SetAcs(bool on, std::string& out);
  void PlaceCursor(std::string& out);

  RenderCaps caps_;
  GlyphMap glyphs_;
  std::array<Pen, 256> pens_;  // the pen of every attribute on this terminal
  int columns_, rows_;

  std::vector<Cell> target_;
  int cursor_col_ = 1, cursor_row_ = 1;
  CursorStyle cursor_style_ = CursorStyle::Hidden;

  // What the terminal shows.
  std::vector<Cell> shown_;
  bool shown_valid_ = false;
  Pen pen_;
  bool pen_known_ = false;
  bool acs_on_ = false;
  bool acs_known_ = false;
  int at_row_ = 0, at_col_ = 0;  // where the terminal's cursor is; row 0 when unknown
  std::optional<CursorStyle> shown_style_;
  bool cursor_shaped_ = false;
};

}  // namespace qcolor
