// The desktop character picker: all 256 character codes as a grid, a cursor moved with the
// arrow keys or the mouse, and a sample run of the character in the desktop colour.
#pragma once

#include <cstdint>

namespace qcolor {

struct Editor;

// Edits a character code in place.  Every pass stores the character under the cursor;
// Enter (or a click on the cursor) keeps it, Esc (or the right button) puts the starting
// character back.  When the picker's window cannot be made the byte is left as it was.
void PickDesktopChar(Editor& editor, uint8_t& ch, uint8_t sample_attr);

}  // namespace qcolor
