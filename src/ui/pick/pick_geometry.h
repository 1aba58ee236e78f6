// Where a pick list lies in its window and how far it scrolls, worked out once when the
// pick starts.
#pragma once

#include <cstdint>

#include "ui/pick/pick_list.h"
#include "ui/window/window.h"

namespace qcolor {

struct PickGeometry {
  // The inner area of the window.
  int left = 1, top = 1, width = 1, height = 1;
  // The frame: its top row, right column and bottom row (the outer edges of the window).
  int frame_top = 1, frame_right = 1, frame_bottom = 1;
  bool framed = false;
  uint8_t horizontal = ' ', vertical = ' ', upper_right = ' ', lower_right = ' ';

  int column_width = 1;
  int rows = 1;         // visible rows
  int rows_needed = 1;  // rows the whole list would take
  int last_first = 1;   // the largest item number the top row may show
  bool wrap = false;    // moving past an end comes round to the other end
  bool scroll_bar = false;
  bool more = false;  // the "more" indicator on the bottom frame line
  int more_width = 0, more_col = 0;
};

PickGeometry ComputePickGeometry(const ScreenWindow& window, const PickSettings& settings,
                                 uint16_t n);

}  // namespace qcolor
