// The corner a box needs for its items, by the rules the menu module grows its boxes with,
// before any cut to the screen.  The compiler stores it when the source gives no corner.
#pragma once

#include "menu_source.h"

namespace qcolor::menuc {

struct Corner {
  int right = 0, bottom = 0;
};

Corner CornerForItems(const SourceBox& box);

// Where the next item of a box goes when the source does not say: the next row of a
// vertical box; in a horizontal one two columns after the last item (the first one after a
// blank next to the frame).
int NextPosition(const SourceBox& box);

}  // namespace qcolor::menuc
