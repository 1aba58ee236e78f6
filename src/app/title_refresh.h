// Redrawing the title screen under the open menu.
#pragma once

namespace qcolor {

struct Editor;

// Closes the open menu boxes, draws the title screen afresh with the reader banner, the
// desktop and the colour file name, and reopens the boxes, which draws the highlighted
// item's sample again.
void RefreshTitleScreen(Editor& editor);

}  // namespace qcolor
