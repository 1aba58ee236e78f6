#include "services/idle.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/key_codes.h"
#include "services/clock_text.h"
#include "services/string_helpers.h"

namespace qcolor {
namespace {

// The reader's own hot keys (Alt-J, Alt-E, Alt-C, Alt-V, Alt-B, Alt-H, Alt-P) mean nothing
// in the colour editor; the key reader swallows them so that no menu or form sees them.
constexpr std::array<uint16_t, 7> kSwallowedHotKeys = {0x2400, 0x1200, 0x2E00, 0x2F00,
                                                       0x3000, 0x2300, 0x1900};

// The entry screen's error tone.
constexpr int kRefusedPasteTone = 700;

// A key, or a click whose buttons are all released.  A button still held (or one whose
// release never comes) is not waited on: keys and the clock go on meanwhile.
bool InputPending(Platform& p) {
  return p.keyboard.KeyPressed() || (p.mouse.Present() && p.mouse.ButtonReady());
}

// The clock field changes once a second; rewriting it only when its text changed keeps the
// idle screen still.
void UpdateClock(Screen& screen, const ScreenLayout& layout, IdleState& idle, const DateTime& now) {
  const std::string& made = idle.clock_text.Text(now);
  if (made == idle.last_clock_text) return;
  // The minutes and seconds pictures pad with blanks; their tens read better as 0.  The
  // comparison above is made before this, so the field is written again while the minutes
  // or seconds are below 10 (with the same text).  The last text keeps its room from one
  // step to the next.
  std::string& text = idle.last_clock_text;
  text = made;
  for (size_t tens : {size_t{12}, size_t{15}})
    if (tens < text.size() && text[tens] == ' ') text[tens] = '0';
  screen.WriteString(layout.date_time_row, layout.date_time_column, text, layout.date_time_attr);
}

void UpdateFreeMemory(Platform& platform, const ScreenLayout& layout, IdleState& idle) {
  constexpr auto kLargest = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  const auto free = static_cast<int32_t>(std::min(platform.heap.FreeBytes(), kLargest));
  // Written on every step; spelled only when the figure changed.
  if (idle.free_memory_text.empty() || free != idle.free_memory) {
    idle.free_memory = free;
    idle.free_memory_text = NumberToText(free, 6);
  }
  platform.screen.WriteString(layout.free_memory_row, layout.free_memory_column,
                              idle.free_memory_text, layout.free_memory_attr);
}

// The monotonic time at which the clock's second next changes.  Hundredths are all the
// time of day gives, so the wait may end up to 10 ms after the change, never before it.
int64_t NextSecond(Platform& p, const DateTime& now) {
  return p.MonotonicMs() + 1000 - int64_t{now.hundredths} * 10;
}

// Shows the mouse pointer while nothing is pressed and reads what ends the wait.
uint16_t WaitForKeyWord(Platform& p, const ScreenLayout& layout, IdleState& idle) {
  if (p.mouse.Present()) p.mouse.Show();
  while (!IdleStep(p, layout, idle)) {
  }
  p.mouse.Hide();
  if (p.keyboard.KeyPressed()) return p.keyboard.ReadKey();
  return p.mouse.ReadButton();
}

}  // namespace

void DetectMultitasker(IdleState& idle) {
  // On the PC the editor asked DESQview and the time-slice call of other multitasking hosts
  // for a way to give time away.  A terminal program has neither: the operating system
  // schedules it, and the idle step gives the processor away by sleeping on the console's
  // input instead.  So no multitasker is ever found and no release call is made.
  idle.multitasker_found = false;
}

bool IdleStep(Platform& p, const ScreenLayout& layout, IdleState& idle) {
  const bool pending = InputPending(p);
  const DateTime now = p.Now();
  UpdateClock(p.screen, layout, idle, now);
  UpdateFreeMemory(p, layout, idle);
  // Giving the processor away: sleep on the console until something arrives or the clock
  // field has a new second to show.  The fields are written first so that what the wait
  // presents is current.
  if (!pending) p.WaitForInput(NextSecond(p, now));
  return pending;
}

uint16_t ReadKeyIdle(Platform& platform, const ScreenLayout& layout, IdleState& idle,
                     PasteUse pastes) {
  for (;;) {
    const uint16_t key = WaitForKeyWord(platform, layout, idle);
    if (std::ranges::find(kSwallowedHotKeys, key) != kSwallowedHotKeys.end()) continue;
    // Where no text is typed, the letters of a paste would act as commands: the paste is
    // refused whole, with one beep.
    if (key == keys::kPaste && pastes == PasteUse::Refuse) {
      platform.Tone(kRefusedPasteTone);
      continue;
    }
    return key;
  }
}

}  // namespace qcolor
