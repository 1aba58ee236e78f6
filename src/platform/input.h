// The keyboard and the mouse as the PC BIOS and the mouse driver present them: a buffer of
// key words, the keyboard status byte, and a mouse with a pointer, buttons read as key
// words, a confinement rectangle and the option to report a chord of buttons on release.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/console.h"
#include "platform/screen.h"

namespace qcolor {

struct Platform;

class Keyboard {
 public:
  explicit Keyboard(Platform& platform) : platform_(platform) {}

  // A key word is waiting.
  bool KeyPressed();
  // The next key word, waiting for it.
  uint16_t ReadKey();

  // The keyboard status byte of the BIOS data area; bit 7 is Insert.
  uint8_t StatusByte() const { return status_; }
  bool InsertOn() const { return (status_ & 0x80) != 0; }
  void SetInsert(bool on) { status_ = static_cast<uint8_t>(on ? status_ | 0x80 : status_ & 0x7F); }

  // Ctrl-Break checking: when off, Ctrl-Break arrives as the key word 0x0000.
  bool BreakChecking() const { return break_checking_; }
  void SetBreakChecking(bool on) { break_checking_ = on; }

  void Push(uint16_t key) { keys_.push_back(key); }
  // A paste arrives as one key word, keys::kPaste; once that is read, PastedText() is
  // what was pasted.
  void PushPaste(std::string text);
  const std::string& PastedText() const { return pasted_; }
  void Flush();

 private:
  Platform& platform_;
  std::deque<uint16_t> keys_;
  std::deque<std::string> pastes_;  // the texts of the pastes not read yet
  std::string pasted_;
  uint8_t status_ = 0;
  bool break_checking_ = true;
};

class Mouse {
 public:
  explicit Mouse(Platform& platform) : platform_(platform) {}

  // The driver answered the reset call.
  bool Present() const { return present_; }
  void SetPresent(bool present) { present_ = present; }

  void Show();
  void Hide();
  bool Shown() const { return shown_; }

  void MoveTo(int col, int row);
  int Column() const { return col_; }
  int Row() const { return row_; }
  // Where the button read last was pressed.
  int LastEventColumn() const { return event_col_; }
  int LastEventRow() const { return event_row_; }

  void Confine(const Rect& area);
  const Rect& Confinement() const { return area_; }

  // The software text cursor: the cell under the pointer shows as
  // (cell AND screen mask) XOR cursor mask.
  void SetTextCursor(uint16_t screen_mask, uint16_t cursor_mask);
  // With the release option a button is reported only when every pressed button is
  // released, so pressing both buttons gives the both-buttons key word.
  void SetReleaseOption(bool on) { release_option_ = on; }
  bool ReleaseOption() const { return release_option_; }
  void SetEventReporting(bool on) { events_ = on; }
  bool EventReporting() const { return events_; }

  // A button key word is waiting or a button is held down.
  bool ButtonPending();
  // A button key word is waiting, to be read without a wait.
  bool ButtonReady();
  // The next button as a key word (0xEF00 left, 0xEE00 right, 0xED00 both ...), waiting
  // until the buttons are released.
  uint16_t ReadButton();

  PointerOverlay Overlay() const;
  void Feed(const MouseEvent& event);
  // Forgets buttons and queued clicks; the pointer stays where it is.
  void Reset();

 private:
  struct Click {
    uint16_t key;
    int col, row;
  };

  Platform& platform_;
  bool present_ = false;
  bool shown_ = false;
  bool release_option_ = false;
  bool events_ = false;
  int col_ = 1, row_ = 1;
  int event_col_ = 1, event_row_ = 1;
  Rect area_{1, 1, 80, 25};
  uint16_t screen_mask_ = 0x77FF, cursor_mask_ = 0x7700;
  uint8_t down_ = 0, chord_ = 0;
  int press_col_ = 1, press_row_ = 1;
  std::deque<Click> clicks_;
};

}  // namespace qcolor
