#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace qcolor {
namespace {

// The cell under the mouse pointer: (cell AND screen mask) XOR cursor mask, the cell word
// holding the character in its low byte and the attribute in its high byte.
Cell UnderPointer(Cell c, const PointerOverlay& p) {
  const auto word = static_cast<uint16_t>(((c.attr << 8 | c.ch) & p.screen_mask) ^ p.cursor_mask);
  return Cell{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

// Rows of cells are compared as bytes, and cells as the two bytes of a word.
static_assert(std::has_unique_object_representations_v<Cell> && sizeof(Cell) == 2);
bool Same(Cell a, Cell b) {
  uint16_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

// A repeat (REP, CSI n b) of a count, spelled out: at most seven bytes, so that it is
// copied as one word.  The count is left out when it is 1.
struct RepCode {
  std::array<char, 7> bytes{};
  uint8_t size = 0;
};
constexpr RepCode SpellRep(int count) {
  RepCode code;
  code.bytes[code.size++] = '\x1b';
  code.bytes[code.size++] = '[';
  if (count != 1) {
    char digits[7] = {};
    int n = 0;
    for (int rest = count; rest > 0 && n < 4; rest /= 10)
      digits[n++] = static_cast<char>('0' + rest % 10);
    while (n > 0) code.bytes[code.size++] = digits[--n];
  }
  code.bytes[code.size++] = 'b';
  return code;
}
// Every count a row of up to 999 cells can repeat.
constexpr auto kRepCodes = [] {
  std::array<RepCode, 1000> codes{};
  for (int count = 1; count < 1000; ++count) codes[static_cast<size_t>(count)] = SpellRep(count);
  return codes;
}();
constexpr int kLongestRep = 999;

size_t RepLength(int count) {
  return kRepCodes[static_cast<size_t>(count)].size;
}

char* WriteRep(char* out, int count) {
  const RepCode& code = kRepCodes[static_cast<size_t>(count)];
  std::memcpy(out, &code, sizeof code);
  return out + code.size;
}

char* Append(char* out, const std::string& bytes) {
  return std::copy(bytes.begin(), bytes.end(), out);
}

}  // namespace

ScreenRenderer::ScreenRenderer(const RenderCaps& caps, int columns, int rows)
    : caps_(caps),
      pens_(caps.depth),
      moves_(columns),
      changes_(static_cast<size_t>(rows), RowChanges(columns)),
      columns_(columns),
      rows_(rows),
      row_cells_(static_cast<size_t>(columns)),
      shown_(static_cast<size_t>(columns * rows)),
      seen_(static_cast<size_t>(rows)),
      inexact_(shown_.size()),
      runs_(std::make_unique_for_overwrite<Run[]>(static_cast<size_t>(columns) *
                                                  static_cast<size_t>(rows))),
      row_runs_(static_cast<size_t>(rows)) {
  changed_rows_.reserve(static_cast<size_t>(rows));
  for (size_t attr = 0; attr < 256; ++attr) {
    const bool hides = pens_.Hides(static_cast<uint8_t>(attr));
    glyph_keep_[attr] = hides ? 0x00 : 0xFF;
    glyph_fill_[attr] = hides ? uint8_t{' '} : 0x00;
    plain_cells_ = plain_cells_ && !hides;
  }
  const GlyphMap map(caps.utf8, caps.acsc);
  for (size_t ch = 0; ch < glyphs_.size(); ++ch) {
    const Glyph& g = map[static_cast<uint8_t>(ch)];
    GlyphCode& code = glyphs_[ch];
    code.size = static_cast<uint8_t>(std::min(g.text.size(), code.bytes.size()));
    std::memcpy(code.bytes.data(), g.text.data(), code.size);
    code.acs = g.acs;
    code.blank = g.text == " " && !g.acs;
    plain_cells_ = plain_cells_ && !g.acs;
  }
  plain_cells_ = plain_cells_ && !caps_.blank_foreground_free;
  // Every cell may change, each with its own pen, character set and move; then the
  // clearing of a first frame and the cursor.
  const size_t per_cell = 4 + PenCodes::kMaxChangeBytes + caps_.smacs.size() + caps_.rmacs.size() +
                          CursorMoves::kMaxBytes + 8;
  size_t cursor = 0;
  for (const std::string& shape : caps_.cursor_shapes) cursor = std::max(cursor, shape.size());
  buffer_size_ = shown_.size() * per_cell + caps_.clear.size() + caps_.hide_cursor.size() +
                 caps_.show_cursor.size() + cursor + 2 * per_cell + 64;
}

char* ScreenRenderer::FrameBuffer() {
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(buffer_size_);
  return buffer_.get();
}

void ScreenRenderer::SetFrame(const Screen& screen, const PointerOverlay& pointer) {
  screen_ = &screen;
  if (screen.Columns() == columns_ && screen.Rows() == rows_) {
    // The usual case: the screen's own cells, read in place.
    frame_ = screen.Cells().data();
    frame_versioned_ = true;
  } else {
    frame_copy_.assign(shown_.size(), Cell{});
    for (int row = 1; row <= std::min(rows_, screen.Rows()); ++row) {
      for (int col = 1; col <= std::min(columns_, screen.Columns()); ++col)
        frame_copy_[Index(row, col)] = screen.At(row, col);
    }
    frame_ = frame_copy_.data();
    frame_versioned_ = false;
  }
  pointer_on_ = pointer.shown && pointer.col >= 1 && pointer.col <= columns_ && pointer.row >= 1 &&
                pointer.row <= rows_;
  if (pointer_on_) {
    pointer_row_ = pointer.row;
    pointer_col_ = pointer.col;
    pointer_cell_ = UnderPointer(frame_[Index(pointer.row, pointer.col)], pointer);
  }
  cursor_col_ = screen.CursorColumn();
  cursor_row_ = screen.CursorRow();
  cursor_style_ = StyleOf(screen.GetCursorShape());
  if (cursor_col_ < 1 || cursor_col_ > columns_ || cursor_row_ < 1 || cursor_row_ > rows_)
    cursor_style_ = CursorStyle::Hidden;  // a cursor off the screen is not seen
}

void ScreenRenderer::Invalidate() {
  shown_valid_ = false;
  pen_known_ = false;
  acs_known_ = false;
  at_ = CursorAt{};
  shown_style_.reset();
}

bool ScreenRenderer::RowUnchanged(int row) const {
  // A row the screen has not written since it was last brought up to date is as shown,
  // unless the pointer lies on it, or lay on it.
  return frame_versioned_ && screen_->RowVersion(row) == seen_[static_cast<size_t>(row - 1)] &&
         !(pointer_on_ && row == pointer_row_) && row != drawn_pointer_row_;
}

const Cell* ScreenRenderer::FrameRow(int row) {
  const Cell* cells = frame_ + Index(row, 1);
  if (!pointer_on_ || row != pointer_row_) return cells;
  std::copy_n(cells, columns_, row_cells_.begin());
  row_cells_[static_cast<size_t>(pointer_col_ - 1)] = pointer_cell_;
  return row_cells_.data();
}

void ScreenRenderer::Flush(std::string& out) {
  if (frame_ == nullptr) return;
  Writer w{FrameBuffer()};
  const bool full = !shown_valid_;
  if (full) {
    SetAcs(false, w);
    w.at = Append(w.at, "\x1b[m");  // the cleared screen takes the terminal's own colours
    pen_known_ = false;
    w.at = Append(w.at, caps_.clear);
    at_ = CursorAt{};
    std::fill(inexact_.begin(), inexact_.end(), uint8_t{0});
  }
  // While the cleared terminal is drawn afresh, nothing it showed before can be written
  // over as it was.
  redrawing_ = full;
  NextFrameMark();
  int runs = 0;
  for (int row = 1; row <= rows_; ++row) {
    if (!full && RowUnchanged(row)) continue;
    runs = FindRowRuns(row, full, runs);
  }
  WriteFrame(runs, w);
  redrawing_ = false;
  shown_valid_ = true;
  drawn_pointer_row_ = pointer_on_ ? pointer_row_ : 0;
  PlaceCursor(w);
  out.append(buffer_.get(), w.at);
}

// Finds the runs of changed cells of a row and adds them to the frame's, from `first` on;
// the frame's runs now.
int ScreenRenderer::FindRowRuns(int row, bool full, int first) {
  const Cell* cells = FrameRow(row);
  const Cell* shown = &shown_[Index(row, 1)];
  seen_[static_cast<size_t>(row - 1)] = frame_versioned_ ? screen_->RowVersion(row) : 0;
  // A terminal that scrolls when its last cell is written never gets that cell.
  const int count = row == rows_ && !caps_.last_cell_writable ? columns_ - 1 : columns_;
  // Most rows the screen wrote show what they showed: a sample or a list drawn again over
  // itself.  One comparison of the whole row passes them over.
  if (!full && std::memcmp(cells, shown, static_cast<size_t>(count) * sizeof(Cell)) == 0)
    return first;
  RowChanges& changes = changes_[static_cast<size_t>(row - 1)];
  if (!changes.Mark(cells, full ? nullptr : shown, count)) return first;
  const int end = caps_.blank_foreground_free ? FindBlankRuns(row, changes, cells, count, first)
                                              : FindRuns(row, changes, cells, count, first);
  row_runs_[static_cast<size_t>(row - 1)] = RowRuns{cells, first, end - first};
  changed_rows_.push_back(row);
  return end;
}

// Writes the frame's runs, and then takes what the terminal shows to be the frame.
void ScreenRenderer::WriteFrame(int runs, Writer& w) {
  if (plain_cells_) {
    w.at = WritePlainRuns(runs, w.at);
  } else {
    for (const int row : changed_rows_) {
      const RowRuns& found = row_runs_[static_cast<size_t>(row - 1)];
      WriteRuns(row, &runs_[static_cast<size_t>(found.first)], found.count, found.cells, w);
    }
  }
  for (const int row : changed_rows_) {
    const RowRuns& found = row_runs_[static_cast<size_t>(row - 1)];
    const int begin = runs_[static_cast<size_t>(found.first)].start;
    const int end = runs_[static_cast<size_t>(found.first + found.count - 1)].end;
    std::copy(found.cells + begin, found.cells + end, &shown_[Index(row, 1)] + begin);
  }
  changed_rows_.clear();
}

void ScreenRenderer::NextFrameMark() {
  if (++frame_mark_ == 0) {  // after four billion frames: the old marks could be taken as new
    pen_runs_.fill(PenRuns{});
    frame_mark_ = 1;
  }
}

// Splits the changed cells of a row into runs of one pen each, left to right, and adds
// them to the frame's from `first` on; the frame's runs now.  Cells of one attribute have
// one pen, so the pen is looked up only where the attribute changes.  The runs of each pen
// are linked, in order, for WritePlainRuns.
int ScreenRenderer::FindRuns(int row, const RowChanges& changes, const Cell* cells, int count,
                             int first) {
  Run* const runs = runs_.get();
  PenRuns* const pen_runs = pen_runs_.data();
  const uint32_t mark = frame_mark_;
  int n = first;
  const auto add = [runs, pen_runs, mark, row, &n](int start, int end, uint8_t attr,
                                                   uint8_t pen_id) {
    runs[n] = Run{start, end, attr, pen_id, false, false, -1, row};
    PenRuns& same = pen_runs[pen_id];
    if (same.mark == mark) {
      runs[same.last].next = n;
    } else {
      same.mark = mark;
      same.first = n;
    }
    same.last = n++;
  };
  for (int c = changes.NextChanged(0, count); c < count;) {
    const int end = changes.NextUnchanged(c, count);
    uint8_t attr = cells[c].attr;
    uint8_t pen_id = pens_.PenId(attr);
    int start = c;
    for (int at = changes.NextBreak(c + 1, end); at < end; at = changes.NextBreak(at + 1, end)) {
      const uint8_t next = pens_.PenId(cells[at].attr);
      if (next == pen_id) continue;
      add(start, at, attr, pen_id);
      start = at;
      attr = cells[at].attr;
      pen_id = next;
    }
    add(start, end, attr, pen_id);
    c = changes.NextChanged(end, count);
  }
  return n;
}

// The same where a blank goes with any pen that draws it alike: a run of blanks may take
// the pen of the first character after them.
int ScreenRenderer::FindBlankRuns(int row, const RowChanges& changes, const Cell* cells, int count,
                                  int first) {
  int n = first;
  for (int c = changes.NextChanged(0, count); c < count;) {
    Run run{c, c, cells[c].attr, 0, IsBlank(cells[c]), false, -1, row};
    run.end = ExtendRun(run, cells, changes.NextUnchanged(c, count));
    run.pen_id = pens_.PenId(run.pen);
    runs_[static_cast<size_t>(n++)] = run;
    c = changes.NextChanged(run.end, count);
  }
  return n;
}

// Where a run that starts at run.start ends: at `end` (the first cell that is as shown),
// or at the first cell its pen cannot write.
int ScreenRenderer::ExtendRun(Run& run, const Cell* cells, int end) const {
  uint8_t pen_id = pens_.PenId(run.pen);
  const uint8_t blank_id = pens_.BlankId(run.pen);
  int c = run.start + 1;
  for (; c < end; ++c) {
    const Cell cell = cells[c];
    const bool blank = IsBlank(cell);
    if (pens_.PenId(cell.attr) == pen_id) {
      run.blank_only = run.blank_only && blank;
      continue;
    }
    if (pens_.BlankId(cell.attr) != blank_id) break;
    if (blank) continue;
    if (!run.blank_only) break;
    // A run of blanks takes the pen of the first character after them.
    run.pen = cell.attr;
    run.blank_only = false;
    pen_id = pens_.PenId(run.pen);
  }
  return c;
}

// Writes the runs of a row grouped by pen: those in the pen the terminal has first, left
// to right, then those in the pen of the first run left, and so on, so that a row changes
// pen as few times as it can.  (The runs of one pen in one pass: no run is weighed
// against another.)
void ScreenRenderer::WriteRuns(int row, Run* runs, int count, const Cell* cells, Writer& w) {
  int first = 0, left = count;
  uint8_t pen_id = pen_known_ ? pens_.PenId(pen_) : runs[0].pen_id;
  while (left > 0) {
    for (int i = first; i < count; ++i) {
      Run& run = runs[i];
      if (run.done || PenIdOf(run) != pen_id) continue;
      WriteRun(row, run, cells, w);
      run.done = true;
      --left;
    }
    while (first < count && runs[first].done) ++first;
    if (first < count) pen_id = PenIdOf(runs[first]);
  }
}

// The frame's runs on the usual terminal (every cell its own glyph in its own pen, no
// alternate character set), grouped by pen over the whole frame: a change of pen spells a
// colour or two in ten to twenty bytes, a move between rows takes three to eight.  Those in
// the pen the terminal has go first, top to bottom and left to right, then those in the pen
// of the first run left, and so on; each pen's runs are linked by FindRuns, and a pen's mark
// is taken off once its runs are written.  Where the cursor is and the pen are held in
// locals meanwhile: the bytes go out through a char pointer, which may point anywhere as
// far as the compiler knows, so a field would be read again after every byte.
char* ScreenRenderer::WritePlainRuns(int count, char* out) {
  if (count == 0) return out;
  const Run* const runs = runs_.get();
  const RowRuns* const rows = row_runs_.data();
  PenRuns* const pen_runs = pen_runs_.data();
  const uint32_t mark = frame_mark_;
  TerminalState state{at_, pen_, pen_known_};
  uint8_t pen_id = state.pen_known ? pens_.PenId(state.pen) : runs[0].pen_id;
  for (int waiting = 0;;) {
    if (pen_runs[pen_id].mark == mark) {
      pen_runs[pen_id].mark = 0;
      for (int i = pen_runs[pen_id].first; i >= 0; i = runs[i].next) {
        const Run& run = runs[i];
        out = WritePlainRun(run.row, run, rows[run.row - 1].cells, out, state);
      }
    }
    while (waiting < count && pen_runs[runs[waiting].pen_id].mark != mark) ++waiting;
    if (waiting == count) break;
    pen_id = runs[waiting].pen_id;
  }
  at_ = state.at;
  pen_ = state.pen;
  pen_known_ = state.pen_known;
  return out;
}

// One run of WritePlainRuns, from the cursor's place and pen in `state`.  (Made part of
// WritePlainRuns, so that the state stays out of memory.)
[[gnu::always_inline]] inline char* ScreenRenderer::WritePlainRun(int row, const Run& run,
                                                                  const Cell* cells, char* out,
                                                                  TerminalState& state) const {
  const int col = run.start + 1;
  const int from = GapNear(state.at, row, col)
                       ? GapStart(row, run, cells, state.at, state.pen, state.pen_known)
                       : run.start;
  if (from == run.start) out = moves_.Write(out, state.at, row, col);
  if (!state.pen_known || pens_.PenId(state.pen) != run.pen_id) {
    out = pens_.WriteChange(out, state.pen_known, state.pen, run.pen);
    state.pen = run.pen;
    state.pen_known = true;
  }
  out = caps_.rep ? WritePlainCells<true>(changes_[static_cast<size_t>(row - 1)], cells, from,
                                          run.end, out)
                  : WritePlainCells<false>(changes_[static_cast<size_t>(row - 1)], cells, from,
                                           run.end, out);
  // After the last column terminals differ (wrap pending, wrapped, or stuck).
  state.at = run.end == columns_ ? CursorAt{} : CursorAt{row, run.end + 1};
  return out;
}

// Where a run the cursor stands a short way before starts being written: at the
// cursor, over the cells between as they are shown, where that is shorter than moving;
// else at the run.
int ScreenRenderer::GapStart(int row, const Run& run, const Cell* cells, CursorAt at, uint8_t pen,
                             bool pen_known) const {
  const int col = run.start + 1;
  const size_t move = moves_.Length(at, row, col);
  // Every cell takes a byte at least.
  if (static_cast<size_t>(col - at.col) > move) return run.start;
  size_t gap = 0;
  const bool writable = GapWritable(row, TerminalState{at, pen, pen_known}, col, cells, gap);
  return writable && gap <= move ? at.col - 1 : run.start;
}

// The pen a run is written in: a run of blanks keeps the foreground the terminal has.
uint8_t ScreenRenderer::PenFor(const Run& run) const {
  if (!run.blank_only || !pen_known_) return run.pen;  // always so where blanks keep theirs
  if (pens_.BlankId(pen_) == pens_.BlankId(run.pen)) return pen_;
  return pens_.BlankPen(pen_, run.pen);
}

// Cells that change, or changed in this row already, cannot be written over as they are
// shown: the terminal does not show them yet, or shows them as they will be.  (Columns
// from 1.)
bool ScreenRenderer::GapWritable(int row, const TerminalState& state, int to, const Cell* cells,
                                 size_t& bytes) const {
  const int from = state.at.col;
  if (redrawing_ || state.at.row != row || from >= to || to - from > kMaxOverwrite ||
      !state.pen_known || !acs_known_)
    return false;
  bytes = 0;
  const Cell* shown = &shown_[Index(row, 1)];
  const uint8_t pen_id = pens_.PenId(state.pen);
  for (int col = from; col < to; ++col) {
    const Cell cell = shown[col - 1];
    if (!Same(cells[col - 1], cell)) return false;
    const GlyphCode& glyph = GlyphOf(cell);
    const bool pen_fits = pens_.PenId(cell.attr) == pen_id ||
                          (IsBlank(cell) && pens_.BlankId(cell.attr) == pens_.BlankId(state.pen));
    if (!pen_fits || glyph.acs != acs_on_) return false;
    bytes += glyph.size;
  }
  return true;
}

void ScreenRenderer::WriteRun(int row, const Run& run, const Cell* cells, Writer& w) {
  const int col = run.start + 1;
  const int from =
      GapNear(at_, row, col) ? GapStart(row, run, cells, at_, pen_, pen_known_) : run.start;
  if (from < run.start) {
    WriteCells(row, from, run.start, cells, w);
  } else {
    MoveTo(row, col, w);
  }
  SetPen(PenFor(run), w);
  WriteCells(row, run.start, run.end, cells, w);
}

// How many of the cells after c, up to to-1, show the glyph `glyph` too, where writing
// them as a repeat (REP) is shorter; 0 otherwise.  Only a one-byte character is repeated:
// some terminals (tmux among them) repeat nothing else.
int ScreenRenderer::Repeats(const Cell* cells, int c, int to, uint8_t glyph) const {
  int same = 0;
  while (c + 1 + same < to && same < kLongestRep && GlyphIndex(cells[c + 1 + same]) == glyph)
    ++same;
  return RepLength(same) < static_cast<size_t>(same) ? same : 0;
}

// Notes which blanks of cells from..to-1 went out in a foreground not their own.
void ScreenRenderer::NoteInexact(int row, const Cell* cells, int from, int to, bool blank) {
  uint8_t* inexact = &inexact_[Index(row, 1)];
  const uint8_t pen_id = pens_.PenId(pen_);
  for (int c = from; c < to; ++c) inexact[c] = blank && pens_.PenId(cells[c].attr) != pen_id;
}

// Writes the cells from..to-1 (columns from 0) in the pen the terminal has, each run of
// one character repeated where that is shorter, and notes where that leaves the cursor.
// (The usual terminal's runs go out through WritePlainRuns.)
void ScreenRenderer::WriteCells(int row, int from, int to, const Cell* cells, Writer& w) {
  WriteAnyCells(row, from, to, cells, w);
  // After the last column terminals differ (wrap pending, wrapped, or stuck), so the
  // position is taken as unknown.
  if (to == columns_) {
    at_ = CursorAt{};
  } else {
    at_ = CursorAt{row, to + 1};
  }
}

// The usual terminal: every character its own glyph, no alternate character set, every
// blank in its own foreground, every attribute a pen of its own.  The row's marks tell
// where a cell repeats the one before it: the cells between repeats are copied glyph after
// glyph, and each repeat is written in one go.
template <bool UseRep>
char* ScreenRenderer::WritePlainCells(const RowChanges& changes, const Cell* cells, int from,
                                      int to, char* out) const {
  if (!UseRep) return WriteGlyphs(glyphs_.data(), cells + from, cells + to, out);
  for (int c = from; c < to;) {
    const int repeat = changes.NextRepeat(c + 1, to);
    out = WriteGlyphs(glyphs_.data(), cells + c, cells + repeat, out);
    if (repeat == to) break;
    c = changes.NextNotRepeat(repeat, to);
    out = WriteRepeats(glyphs_[cells[repeat].ch], c - repeat, out);
  }
  return out;
}

// The glyphs of the cells from..to-1, one 4-byte store and a length added each.  (The loop
// reads only locals and the table: what it stores could otherwise be taken to change the
// renderer's fields.)
char* ScreenRenderer::WriteGlyphs(const GlyphCode* glyphs, const Cell* from, const Cell* to,
                                  char* out) {
  for (const Cell* at = from; at < to; ++at) {
    const GlyphCode& glyph = glyphs[at->ch];
    std::memcpy(out, glyph.bytes.data(), glyph.bytes.size());
    out += glyph.size;
  }
  return out;
}

// A glyph `same` times more: as a repeat (REP) where that is shorter, else as it is.  Only
// a one-byte character is repeated: some terminals (tmux among them) repeat nothing else.
char* ScreenRenderer::WriteRepeats(const GlyphCode& glyph, int same, char* out) {
  if (glyph.size != 1) {
    for (int i = 0; i < same; ++i) {
      std::memcpy(out, glyph.bytes.data(), glyph.bytes.size());
      out += glyph.size;
    }
    return out;
  }
  for (; same > kLongestRep; same -= kLongestRep) out = WriteRep(out, kLongestRep);
  if (RepLength(same) < static_cast<size_t>(same)) return WriteRep(out, same);
  // Never more than four, as a repeat of five is shorter: one four-byte store.
  const uint32_t four = 0x01010101u * static_cast<uint8_t>(glyph.bytes[0]);
  std::memcpy(out, &four, sizeof four);
  return out + same;
}

// Any other: glyphs through the alternate character set, attributes that hide their
// character, blanks in the pen's foreground.
void ScreenRenderer::WriteAnyCells(int row, int from, int to, const Cell* cells, Writer& w) {
  for (int c = from; c < to;) {
    const uint8_t index = GlyphIndex(cells[c]);
    const GlyphCode& glyph = glyphs_[index];
    if (glyph.acs != acs_on_ || !acs_known_) SetAcs(glyph.acs, w);
    std::memcpy(w.at, glyph.bytes.data(), glyph.bytes.size());
    w.at += glyph.size;
    const int same = caps_.rep && glyph.size == 1 ? Repeats(cells, c, to, index) : 0;
    if (same > 0) w.at = WriteRep(w.at, same);
    if (caps_.blank_foreground_free) NoteInexact(row, cells, c, c + same + 1, glyph.blank);
    c += same + 1;
  }
}

void ScreenRenderer::MoveTo(int row, int col, Writer& w) {
  w.at = moves_.Write(w.at, at_, row, col);
  at_ = CursorAt{row, col};
}

void ScreenRenderer::SetPen(uint8_t attr, Writer& w) {
  if (pen_known_ && pens_.PenId(pen_) == pens_.PenId(attr)) return;
  w.at = pens_.WriteChange(w.at, pen_known_, pen_, attr);
  pen_ = attr;
  pen_known_ = true;
}

void ScreenRenderer::SetAcs(bool on, Writer& w) {
  if (acs_known_ && on == acs_on_) return;
  w.at = Append(w.at, on ? caps_.smacs : caps_.rmacs);
  acs_on_ = on;
  acs_known_ = true;
}

void ScreenRenderer::PlaceCursor(Writer& w) {
  if (cursor_style_ == CursorStyle::Hidden) {
    if (shown_style_ != CursorStyle::Hidden) w.at = Append(w.at, caps_.hide_cursor);
    shown_style_ = CursorStyle::Hidden;
    return;
  }
  const size_t i = Index(cursor_row_, cursor_col_);
  const bool writable = cursor_row_ != rows_ || cursor_col_ != columns_ || caps_.last_cell_writable;
  if (inexact_[i] && writable) {
    // Some terminals draw the cursor in its cell's foreground: the blank under it gets
    // its own.
    MoveTo(cursor_row_, cursor_col_, w);
    SetPen(shown_[i].attr, w);
    WriteCells(cursor_row_, cursor_col_ - 1, cursor_col_, &shown_[Index(cursor_row_, 1)], w);
  }
  MoveTo(cursor_row_, cursor_col_, w);
  if (shown_style_ == cursor_style_) return;
  if (!shown_style_ || *shown_style_ == CursorStyle::Hidden) w.at = Append(w.at, caps_.show_cursor);
  const std::string& shape = caps_.cursor_shapes[static_cast<size_t>(cursor_style_)];
  w.at = Append(w.at, shape);
  cursor_shaped_ = cursor_shaped_ || !shape.empty();
  shown_style_ = cursor_style_;
}

}  // namespace qcolor
