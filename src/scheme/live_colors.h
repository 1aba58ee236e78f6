// The colour arrays that live outside the record while the program runs: the menus, the
// pick lists and the help-window sample read these copies, and the save collects them back.
#pragma once

#include <array>
#include <cstdint>

#include "scheme/color_scheme.h"

namespace qcolor {

struct LiveColors {
  // 0 frame, 1 header, 2 body and item text, 3 highlighted item, 4 hot letter, 5 help row,
  // 6 unselectable item, 7 shadow.
  std::array<uint8_t, kMenuColorCount> MenuColors{};
  // 0 body and items, 1 frame and scroll bar, 2 title and search text, 3 selected item,
  // 4 alternate item, 5 alternate item selected, 6 unselectable line.
  std::array<uint8_t, kPickColorCount> PickColors{};
  // 0 frame, 1 text and body, 2 title, 3 selected cross-reference, 4 unselected
  // cross-reference, 5..7 highlighting levels 1 to 3.
  std::array<uint8_t, kHelpColorCount> HelpColors{};
};

}  // namespace qcolor
