// The colour chooser: all 128 foreground and background combinations as a grid, a cursor
// moved with the arrow keys or the mouse, and the sample of the element being edited
// redrawn after every move so the user sees the colour before keeping it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/platform.h"
#include "platform/screen.h"
#include "scheme/color_names.h"
#include "services/idle.h"
#include "ui/window/window_system.h"

namespace qcolor {

// Cursor moves that run off one end of a range come back in at the other: one step below
// `low` lands on `high`, one step above `high` lands on `low`.
int16_t WrapInRange(int16_t value, int16_t low, int16_t high);

// Edits a text attribute in place, with keys from `read_key`.  Every move stores the colour
// under the cursor in the byte and calls `on_change` (the editor redraws the sample of the
// menu item being edited); Enter (or a click on the cursor) keeps it, Esc (or the right
// button) puts the starting value back.  When the chooser's window cannot be made the byte
// is left as it was.
void SelectColor(Platform& platform, WindowSystem& windows, const KeyReader& read_key,
                 uint8_t& byte, const std::function<void()>& on_change);

// One key of a grid dialog (the colour chooser and the desktop character picker).  The
// wait shows the mouse pointer; the buttons become keys: the right one Esc, both together
// 0x3B00 (which the dialogs ignore), the left one Enter when pressed on the cursor cell of
// `grid` (screen cells), a move when pressed on another cell of it, nothing elsewhere.
struct GridInput {
  uint16_t key = 0;
  bool moved = false;    // a left click on another cell of the grid ...
  int col = 0, row = 0;  // ... this one, counted from 0 at the grid's top-left cell
};
GridInput ReadGridInput(Platform& platform, const KeyReader& read_key, const Rect& grid,
                        int cursor_col, int cursor_row);

}  // namespace qcolor
