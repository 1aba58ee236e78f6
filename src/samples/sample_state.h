// What the sample area showed before the current sample was drawn.
#pragma once

#include "platform/heap.h"

namespace qcolor {

struct SampleState {
  HeapBlock saved_background;  // 39 x 18 cells, or empty when nothing is saved
};

}  // namespace qcolor
