// Colouring a menu tree with the editor's eight menu colours.
#pragma once

#include "platform/screen.h"
#include "ui/menu/menu.h"

namespace qcolor {

// Applies the eight menu colours to a box and to every box below it, depth first in item
// order: the colours themselves and the frame, body, header and shadow attributes of the
// box's window part, through the screen's attribute mapping.  Draws nothing; the boxes
// show the colours when they are next drawn.
void ApplyMenuColors(Submenu* box, const MenuColorSet& colors, const Screen& screen);

}  // namespace qcolor
