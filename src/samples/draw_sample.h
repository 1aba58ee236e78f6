// One sample of a reader screen, drawn by its group: what the editor shows beside its menu,
// and what a program that has only a colour scheme can draw on a screen of its own:
//
//   Screen screen;
//   DrawSample(screen, SampleGroup::MessageReader, SampleColors(scheme));
#pragma once

#include "platform/screen.h"
#include "samples/sample_colors.h"
#include "scheme/menu_items.h"

namespace qcolor {

// Draws the sample of `group` over the sample area (columns 42 to 80, rows 4 to 21),
// leaving the cells it does not paint alone.  The groups without a sample (Keep, Clear)
// draw nothing.
void DrawSample(Screen& screen, SampleGroup group, const SampleColors& colors);

}  // namespace qcolor
