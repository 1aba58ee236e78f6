// The sample area at the right of the screen, and what it showed before the current
// sample was drawn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/heap.h"
#include "platform/screen.h"
#include "samples/sample_colors.h"
#include "scheme/menu_items.h"

namespace qcolor {

// Every sample is drawn inside this rectangle: columns 42 to 80, rows 4 to 21.
inline constexpr Rect kSampleArea{42, 4, 80, 21};
// 39 x 18 cells, character and attribute each.
inline constexpr size_t kSampleBackgroundBytes = 1404;

// The sample area as a sample of a group left it, and the colours it was drawn in.  A
// highlight that moves within a screen's box draws the same sample again; where the area
// still shows what it showed then and the colours are the same, drawing it would change
// nothing.
struct SamplePicture {
  SampleGroup group = SampleGroup::Keep;  // Keep: no picture remembered
  SampleColorKey colors;
  std::array<uint8_t, kSampleBackgroundBytes> cells{};
};

// The groups a picture is kept for, by SampleGroup's value.
inline constexpr size_t kSampleGroupCount = static_cast<size_t>(SampleGroup::NewBulletinsFlag) + 1;

struct SampleState {
  HeapBlock saved_background;  // the area as it was before the sample, or empty
  SamplePicture drawn;
  // The sample of each group as its opening key left it over the background in
  // `opened_over`: that background given back and the sample drawn over it, which depends
  // on nothing else but the colours.  Moving up and down the screens of the outer box
  // shows them again and again.  Forgotten when a background saved afresh differs.
  std::array<std::unique_ptr<SamplePicture>, kSampleGroupCount> opened;  // made when first kept
  std::array<uint8_t, kSampleBackgroundBytes> opened_over{};
};

}  // namespace qcolor
