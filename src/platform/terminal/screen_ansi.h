// A screen as lines of text for a terminal, to be printed among other output: each cell's
// glyph in the colours the editor would show it in on that terminal, and the terminal's
// own colours back at the end of every line.  Without UTF-8 the glyphs beyond ASCII are
// the ASCII characters nearest to them.
#pragma once

#include <string>

#include "platform/screen.h"
#include "platform/terminal/color_palette.h"

namespace qcolor {

std::string ScreenAnsi(const Screen& screen, ColorDepth depth, bool utf8);

}  // namespace qcolor
