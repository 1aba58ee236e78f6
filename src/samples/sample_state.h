// The sample area at the right of the screen, and what it showed before the current
// sample was drawn.
#pragma once

#include <cstddef>

#include "platform/heap.h"
#include "platform/screen.h"

namespace qcolor {

// Every sample is drawn inside this rectangle: columns 42 to 80, rows 4 to 21.
inline constexpr Rect kSampleArea{42, 4, 80, 21};
// 39 x 18 cells, character and attribute each.
inline constexpr size_t kSampleBackgroundBytes = 1404;

struct SampleState {
  HeapBlock saved_background;  // the area as it was before the sample, or empty
};

}  // namespace qcolor
