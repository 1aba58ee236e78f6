/*
 * Scripted input joins the back of one queue and leaves at the front: Poll hands over an event
 * only when one heads the queue, and Wait uses up idle spans until that is so. Time is a counter
 * that Wait and Sleep advance, so a run does not depend on the real clock. LocalTime derives the
 * wall clock from the same counter.
 */
#include "platform/headless_console.h"

#include <algorithm>
#include <cstdint>

#include "platform/key_codes.h"

namespace qcolor {
namespace {

// The key word a US keyboard gives for a printable character.
uint16_t KeyWordFor(char ch) {
  const auto c = static_cast<uint8_t>(ch);
  static constexpr char kDigitsRow[] = "1234567890-=";
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
    return static_cast<uint16_t>(keys::LetterScan(static_cast<char>(c)) << 8 | c);
  if (c == ' ') return keys::kSpace;
  // Scan codes run on from 0x02 along this row, so the index gives the code: '3' is at index 2,
  // which makes 0x04 and the key word 0x0433.
  for (int i = 0; kDigitsRow[i] != 0; ++i)
    if (kDigitsRow[i] == ch) return static_cast<uint16_t>((0x02 + i) << 8 | c);
  switch (c) {
    case '.':
      return 0x342E;
    case ',':
      return 0x332C;
    case '/':
      return 0x352F;
    case ';':
      return 0x273B;
    case '\'':
      return 0x2827;
    case '[':
      return 0x1A5B;
    case ']':
      return 0x1B5D;
    case '\\':
      return 0x2B5C;
    case '!':
      return 0x0221;
    case '+':
      return 0x0D2B;
    case '_':
      return 0x0C5F;
    default:
      return c;  // characters without a key of their own arrive with scan code 0
  }
}

}  // namespace

void HeadlessConsole::Type(std::string_view text) {
  for (char ch : text) Key(KeyWordFor(ch));
}

void HeadlessConsole::Paste(std::string_view text) {
  script_.push_back(Item{Item::Event, 0, InputEvent::FromPaste(std::string(text))});
}

void HeadlessConsole::Press(uint8_t buttons, int col, int row) {
  script_.push_back(Item{Item::Event, 0,
                         InputEvent::FromMouse(MouseEvent{MouseEvent::Press, buttons, col, row})});
}

void HeadlessConsole::Release(uint8_t buttons, int col, int row) {
  script_.push_back(Item{
      Item::Event, 0, InputEvent::FromMouse(MouseEvent{MouseEvent::Release, buttons, col, row})});
}

void HeadlessConsole::MoveMouse(int col, int row) {
  script_.push_back(
      Item{Item::Event, 0, InputEvent::FromMouse(MouseEvent{MouseEvent::Move, 0, col, row})});
}

void HeadlessConsole::Click(int col, int row, uint8_t button) {
  Press(button, col, row);
  Release(button, col, row);
}

void HeadlessConsole::SetLocalTime(const DateTime& t) {
  start_year_ = t.year;
  start_month_ = t.month;
  start_day_ = t.day;
  // LocalTime adds now_ms_ back, so the time set here holds from this moment: noon set at now_ms_
  // 5000 stores 43,195,000. The base may be negative just after midnight.
  start_of_day_ms_ =
      ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.hundredths * 10LL - now_ms_;
}

std::optional<InputEvent> HeadlessConsole::Poll() {
  if (script_.empty() || script_.front().kind != Item::Event) return std::nullopt;
  InputEvent e = script_.front().event;
  script_.pop_front();
  // Only a delivered event restores the full idle allowance; scripted idle spans do not draw on
  // it.
  idle_since_input_ms_ = 0;
  return e;
}

bool HeadlessConsole::Wait(int64_t deadline_ms) {
  for (;;) {
    if (!script_.empty() && script_.front().kind == Item::Event) return true;
    // A negative deadline means no limit. The event test comes first, so a ready event wins over a
    // deadline already reached.
    if (deadline_ms >= 0 && now_ms_ >= deadline_ms) return false;
    const int64_t until_deadline = deadline_ms >= 0 ? deadline_ms - now_ms_ : INT64_MAX;
    if (!script_.empty()) {
      // An idle item: time passes up to the deadline or the end of the item.
      Item& idle = script_.front();
      // With 100 ms idle and a deadline 30 ms off, the clock moves 30, 70 stay queued for the next
      // Wait, and this one returns false.
      const int64_t step = std::min(idle.ms, until_deadline);
      Advance(step);
      idle.ms -= step;
      if (idle.ms <= 0) script_.pop_front();
      continue;
    }
    // Nothing more will come: time runs on to the deadline, within the allowance.
    const int64_t step = std::min(until_deadline, idle_allowance_ms_ - idle_since_input_ms_);
    // Without a deadline this throws at once, the clock unmoved. With one 100 s off and a fresh
    // allowance of 60 s, the clock runs 60 s and the next pass throws.
    if (step <= 0 || until_deadline == INT64_MAX) throw InputExhausted();
    Advance(step);
    idle_since_input_ms_ += step;
  }
}

void HeadlessConsole::Sleep(int ms) {
  Advance(ms);
  slept_ms_ += ms;
}

DateTime HeadlessConsole::LocalTime() {
  int64_t ms = start_of_day_ms_ + now_ms_;
  int day_offset = 0;
  while (ms >= 86'400'000) {
    ms -= 86'400'000;
    ++day_offset;
  }
  DateTime t;
  t.year = start_year_;
  t.month = start_month_;
  t.day = start_day_ + day_offset;  // tests stay within one month
  t.hour = static_cast<int>(ms / 3'600'000);
  t.minute = static_cast<int>(ms / 60'000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.hundredths = static_cast<int>(ms / 10 % 100);
  return t;
}

}  // namespace qcolor
