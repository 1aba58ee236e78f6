// The console: the devices behind the screen and keyboard.  Two implementations: the
// terminal one, and the headless one that tests script.  The console only moves bytes and
// events; the keyboard, mouse and screen logic above it is shared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/screen.h"

namespace qcolor {

// Local date and time of day, as DOS reports them.
struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

struct MouseEvent {
  enum Kind : uint8_t { Press, Release, Move };
  Kind kind = Move;
  uint8_t button = 0;  // mask: 1 left, 2 right, 4 middle (0 for a move)
  int col = 1, row = 1;
};

struct InputEvent {
  enum Kind : uint8_t { Key, Mouse, Paste };
  Kind kind = Key;
  uint16_t key = 0;
  MouseEvent mouse;
  std::string text;  // a paste: what was pasted, as code page 437 characters

  static InputEvent FromKey(uint16_t key_word) { return {Key, key_word, {}, {}}; }
  static InputEvent FromMouse(const MouseEvent& m) { return {Mouse, 0, m, {}}; }
  static InputEvent FromPaste(std::string pasted) { return {Paste, 0, {}, std::move(pasted)}; }
};

// What the console overlays on the presented screen for the mouse pointer: the cell under
// the pointer is shown as (cell AND screen mask) XOR cursor mask, the cell word being the
// character in the low byte and the attribute in the high byte.
struct PointerOverlay {
  bool shown = false;
  int col = 1, row = 1;
  uint16_t screen_mask = 0x77FF;
  uint16_t cursor_mask = 0x7700;
};

class Console {
 public:
  virtual ~Console() = default;

  // Rows of the PC text mode that fits the terminal (25, 43 or 50), chosen once.
  virtual int ScreenRows() const = 0;
  // 3 for a colour terminal, 7 for one without colour.
  virtual uint8_t VideoMode() const = 0;
  virtual bool HasMouse() const = 0;

  // Copies what changed on the screen since the last presentation to the terminal.
  virtual void Present(const Screen& screen, const PointerOverlay& pointer) = 0;
  // The next decoded input event, without waiting.
  virtual std::optional<InputEvent> Poll() = 0;
  // Waits until input is available or the monotonic clock reaches `deadline_ms` (a
  // negative deadline waits without limit).  True when input is available.  Never spins.
  virtual bool Wait(int64_t deadline_ms) = 0;

  virtual int64_t MonotonicMs() = 0;
  virtual DateTime LocalTime() = 0;
  virtual void Sleep(int ms) = 0;
  // Speaker on at a frequency in Hz; 0 turns it off.
  virtual void Sound(int hz) = 0;

  // Asks the terminal to report a press of all mouse motion (while the pointer is shown)
  // or only button events.
  virtual void TrackPointer(bool /*all_motion*/) {}
};

}  // namespace qcolor
