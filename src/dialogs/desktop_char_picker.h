// The desktop character picker: all 256 character codes as a grid, a cursor moved with the
// arrow keys or the mouse, and a sample run of the character in the desktop colour.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"
#include "services/idle.h"
#include "ui/window/window_system.h"

namespace qcolor {

// Edits a character code in place, with keys from `read_key`.  Every pass stores the
// character under the cursor and calls `on_change`; Enter (or a click on the cursor) keeps it, Esc
// (or the right button) puts the starting character back.  When the picker's window cannot be made
// the byte is left as it was.
void PickDesktopChar(Platform& platform, WindowSystem& windows, const KeyReader& read_key,
                     uint8_t& ch, uint8_t sample_attr, const std::function<void()>& on_change);

}  // namespace qcolor
