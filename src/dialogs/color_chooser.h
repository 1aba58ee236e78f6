// The colour chooser: all 128 foreground and background combinations as a grid, a cursor
// moved with the arrow keys or the mouse, and the sample of the element being edited
// redrawn after every move so the user sees the colour before keeping it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/platform.h"
#include "platform/screen.h"
#include "scheme/color_names.h"
#include "services/idle.h"
#include "ui/window/window_system.h"

namespace qcolor {

// Edits a text attribute in place, with keys from `read_key`.  Every move stores the colour
// under the cursor in the byte and calls `on_change` (the editor redraws the sample of the
// menu item being edited); Enter (or a click on the cursor) keeps it, Esc (or the right
// button) puts the starting value back.  When the chooser's window cannot be made the byte
// is left as it was.
void SelectColor(Platform& platform, WindowSystem& windows, const KeyReader& read_key,
                 uint8_t& byte, const std::function<void()>& on_change);

}  // namespace qcolor
