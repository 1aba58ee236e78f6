// The menu's highlight hook: draws the sample of the reader screen that holds the
// highlighted element, and gives the sample area back when the highlight leaves the
// sample groups.  What each item key does is the sample group of its menu item.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "samples/sample_colors.h"
#include "samples/sample_state.h"

namespace qcolor {

// Only the low 16 bits of the item key count.  The first key of each group saves the
// sample area (restoring any earlier save first) and draws; the other keys of the group
// draw over the sample in place; the file, save and quit items give the area back; every
// other key leaves the screen alone.  The saved area lives on the platform's heap.
void ShowSample(Platform& platform, SampleState& state, const SampleColors& colors,
                uint32_t item_key);

}  // namespace qcolor
