// The timed message box: a beep, one to four lines of text centred on the screen, and a
// wait for a key, a mouse button or a time-out.
#pragma once

#include <cstdint>
#include <string_view>

namespace qcolor {

struct Editor;

inline constexpr std::string_view kPressAnyKey = "Press any key to continue";

// An empty message shows "Press any key to continue".  A time-out of 0 or less waits
// without limit.  The key or button that ends the wait is consumed.  When there is no
// memory for the box nothing is drawn, but the beep and the wait still happen.
void MessageBox(Editor& editor, std::string_view message, int32_t timeout_ms);
// Waits for a key or a mouse button, which is read and dropped, or until the time-out runs
// out (measured on the monotonic clock, so midnight does not stretch it).
void WaitKeyOrTimeout(Editor& editor, int32_t timeout_ms);
// A tone of 150 Hz for two seconds.
void Beep(Editor& editor);

}  // namespace qcolor
