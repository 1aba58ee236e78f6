/*
 * Keyboard and mouse are each a queue of key words that readers empty from the front. A reader
 * pumps the platform before it looks, and blocks in WaitForInput while its queue is empty. Feed
 * turns raw presses and releases into queued clicks, each with its own position.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "platform/platform.h"

namespace qcolor {

bool Keyboard::KeyPressed() {
  platform_.Pump();
  return !keys_.empty();
}

uint16_t Keyboard::ReadKey() {
  while (!KeyPressed()) platform_.WaitForInput(-1);
  const uint16_t key = keys_.front();
  keys_.pop_front();
  // Paste words and texts are queued in the same order, so each word read takes the text that
  // belongs to it. Flush clears both queues to keep them paired.
  if (key == keys::kPaste && !pastes_.empty()) {
    pasted_ = std::move(pastes_.front());
    pastes_.pop_front();
  }
  return key;
}

void Keyboard::PushPaste(std::string text) {
  keys_.push_back(keys::kPaste);
  pastes_.push_back(std::move(text));
}

void Keyboard::Flush() {
  keys_.clear();
  pastes_.clear();
}

void Mouse::Show() {
  if (shown_) return;
  shown_ = true;
  platform_.console.TrackPointer(true);
}

void Mouse::Hide() {
  if (!shown_) return;
  shown_ = false;
  platform_.console.TrackPointer(false);
}

void Mouse::MoveTo(int col, int row) {
  // std::clamp needs left <= right and top <= bottom, so the area must not be inverted.
  col_ = std::clamp(col, area_.left, area_.right);
  row_ = std::clamp(row, area_.top, area_.bottom);
}

void Mouse::Confine(const Rect& area) {
  area_ = area;
  // Moving the pointer to where it already is pulls it inside the new area.
  MoveTo(col_, row_);
}

void Mouse::SetTextCursor(uint16_t screen_mask, uint16_t cursor_mask) {
  screen_mask_ = screen_mask;
  cursor_mask_ = cursor_mask;
}

bool Mouse::ButtonPending() {
  platform_.Pump();
  return !clicks_.empty() || down_ != 0;
}

bool Mouse::ButtonReady() {
  platform_.Pump();
  return !clicks_.empty();
}

uint16_t Mouse::ReadButton() {
  for (;;) {
    platform_.Pump();
    if (!clicks_.empty()) break;
    platform_.WaitForInput(-1);
  }
  const Click c = clicks_.front();
  clicks_.pop_front();
  // The position was stored with the click; the pointer may have moved since.
  event_col_ = c.col;
  event_row_ = c.row;
  return c.key;
}

PointerOverlay Mouse::Overlay() const {
  return PointerOverlay{present_ && shown_, col_, row_, screen_mask_, cursor_mask_};
}

void Mouse::Feed(const MouseEvent& e) {
  if (!present_) return;
  MoveTo(e.col, e.row);
  switch (e.kind) {
    case MouseEvent::Move:
      break;
    case MouseEvent::Press:
      // A button pressed again without its release in between lost that release: the
      // buttons start afresh here, so the next click is placed where it happens.
      if ((down_ & e.button) != 0) down_ = chord_ = 0;
      // The first button down fixes the position reported for the whole chord, even if the pointer
      // moves before the release.
      if (down_ == 0) {
        chord_ = 0;
        press_col_ = col_;
        press_row_ = row_;
      }
      if (!release_option_) {
        // Without the release option every button is reported on its own as it goes
        // down; only the option turns buttons held together into one chord.
        for (uint8_t bit : {uint8_t{1}, uint8_t{2}, uint8_t{4}})
          if ((e.button & bit) != 0 && (down_ & bit) == 0)
            clicks_.push_back({keys::MouseButtons(bit), col_, row_});
      }
      down_ |= e.button;
      chord_ |= e.button;
      break;
    case MouseEvent::Release:
      down_ &= static_cast<uint8_t>(~e.button);
      // Left then right gives chord_ 3, queued as 0xED00 once both are up. A release with no press
      // before it leaves chord_ 0 and queues nothing.
      if (down_ == 0 && chord_ != 0 && release_option_)
        clicks_.push_back({keys::MouseButtons(chord_), press_col_, press_row_});
      if (down_ == 0) chord_ = 0;
      break;
  }
}

void Mouse::Reset() {
  down_ = chord_ = 0;
  clicks_.clear();
}

}  // namespace qcolor
