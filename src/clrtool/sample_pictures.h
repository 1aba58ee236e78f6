// The pictures `clrtool render` draws: the samples of the reader screens, as the editor shows
// them beside its menu, drawn by the editor's own sample code in a scheme's colours on that
// scheme's desktop.
#pragma once

#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "scheme/color_scheme.h"
#include "scheme/menu_items.h"

namespace qcolor::clrtool {

// A reader screen and the samples its items show, in menu order.
struct ScreenSamples {
  const ReaderScreen* screen;
  std::vector<SampleGroup> samples;
};

// The reader screens that have a sample, in menu order (the title screen and the menus
// show themselves, not a sample).
std::vector<ScreenSamples> ScreensWithSamples();
// One of them by its name or its key in the text format, in any case; null when none is.
const ScreenSamples* FindScreenSamples(std::string_view name);

// The sample area of the editor's screen (39 x 18 cells) with the screen's samples; a
// further sample of the same screen, such as the second pop flag, is drawn below the one
// before it.
Screen SamplePicture(const ColorScheme& scheme, const ScreenSamples& screen);
// Every screen's sample under its name, three to a row.
Screen GalleryPicture(const ColorScheme& scheme);

}  // namespace qcolor::clrtool
