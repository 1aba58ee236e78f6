// The menu's highlight hook: draws the sample of the reader screen that holds the
// highlighted element, and gives the sample area back when the highlight leaves the
// sample groups.
#pragma once

#include <cstdint>

namespace qcolor {

struct Editor;

// Only the low 16 bits of the item key count.  The first key of each group saves the
// sample area (restoring any earlier save first) and draws; the other keys of the group
// draw over the sample in place; the file, save and quit items give the area back; every
// other key leaves the screen alone.
void ShowSample(Editor& editor, uint32_t item_key);

}  // namespace qcolor
