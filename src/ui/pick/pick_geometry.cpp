#include "ui/pick/pick_geometry.h"

#include <algorithm>

namespace qcolor {

PickGeometry ComputePickGeometry(const ScreenWindow& w, const PickSettings& s, uint16_t n) {
  PickGeometry g;
  g.left = w.inner_left;
  g.top = w.inner_top;
  g.width = w.inner_right - w.inner_left + 1;
  g.height = w.inner_bottom - w.inner_top + 1;
  g.frame_top = w.top;
  g.frame_right = w.right;
  g.frame_bottom = w.bottom;
  g.framed = w.framed;
  g.horizontal = w.frame_chars[Horizontal];
  g.vertical = w.frame_chars[Vertical];
  g.upper_right = w.frame_chars[TopRight];
  g.lower_right = w.frame_chars[BottomRight];

  const int columns = std::max<int>(s.PickColumns, 1);
  g.column_width = std::max(g.width / columns, 1);
  // With one column every item needs a row of its own; a minimum above the item count
  // cannot ask for rows that would stay empty.
  g.rows_needed = std::min<int>(std::max<int>(n, s.PickMinRows), n);
  g.rows = std::min({g.height, static_cast<int>(n), static_cast<int>(s.PickMaxRows)});
  g.rows = std::max(std::min(g.rows, g.rows_needed), 1);
  g.last_first = std::max(g.rows_needed - g.rows + 1, 1);
  g.wrap = g.last_first == 1 || !s.PickStopAtEnds;
  g.scroll_bar = g.last_first > 1 && s.PickMouseScrollBar && g.framed;

  g.more = s.PickShowMore && g.framed && g.rows < g.rows_needed && g.width > 5;
  if (g.more) {
    g.more_width = g.width > 14 ? 14 : 5;
    g.more_col = g.left + g.width - g.more_width;
  }
  return g;
}

}  // namespace qcolor
