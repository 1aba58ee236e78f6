// The console of the tests: scripted keys and mouse events, a fake clock that moves only
// when the program waits or sleeps, and a record of what was presented and sounded.  When
// the script is used up and the program waits for input longer than the idle allowance,
// Wait throws InputExhausted, which ends a scripted run of the whole editor.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace qcolor {

struct InputExhausted : std::runtime_error {
  InputExhausted() : std::runtime_error("headless console: the input script is used up") {}
};

class HeadlessConsole : public Console {
 public:
  explicit HeadlessConsole(int rows = 25, uint8_t mode = kColorTextMode, bool mouse = true)
      : rows_(rows), mode_(mode), mouse_(mouse) {}

  // --- The script.
  void Key(uint16_t key) { script_.push_back(Item{Item::Event, 0, InputEvent::FromKey(key)}); }
  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) Key(k);
  }
  // Each character typed as its key word (letters and digits with their scan codes).
  void Type(std::string_view text);
  // A paste of text, as a terminal with bracketed paste reports it.
  void Paste(std::string_view text);
  void Press(uint8_t buttons, int col, int row);
  void Release(uint8_t buttons, int col, int row);
  void MoveMouse(int col, int row);
  // Press and release of one button (1 left, 2 right, 4 middle) at a cell.
  void Click(int col, int row, uint8_t button = 1);
  // Time passes with no input.
  void Idle(int64_t ms) { script_.push_back(Item{Item::IdleSpan, ms, {}}); }
  bool ScriptDone() const { return script_.empty(); }
  size_t ScriptLeft() const { return script_.size(); }

  // How long the program may wait with an empty script before the run is ended.
  void SetIdleAllowance(int64_t ms) { idle_allowance_ms_ = ms; }
  // The wall clock the fake clock starts from.
  void SetLocalTime(const DateTime& t);

  // --- What happened.
  int presents() const { return presents_; }
  // Called with every screen the program presents, so a test can look at what was up
  // only while the program waited (a message box, a dialog).
  std::function<void(const Screen&, const PointerOverlay&)> on_present;
  const std::vector<int>& sounds() const { return sounds_; }  // every frequency, 0 = off
  int64_t slept_ms() const { return slept_ms_; }

  // --- Console.
  int ScreenRows() const override { return rows_; }
  uint8_t VideoMode() const override { return mode_; }
  bool HasMouse() const override { return mouse_; }
  void Present(const Screen& screen, const PointerOverlay& pointer) override {
    ++presents_;
    if (on_present) on_present(screen, pointer);
  }
  std::optional<InputEvent> Poll() override;
  bool Wait(int64_t deadline_ms) override;
  int64_t MonotonicMs() override { return now_ms_; }
  DateTime LocalTime() override;
  void Sleep(int ms) override;
  void Sound(int hz) override { sounds_.push_back(hz); }

 private:
  struct Item {
    enum Kind { Event, IdleSpan } kind;
    int64_t ms;
    InputEvent event;
  };
  void Advance(int64_t ms) { now_ms_ += ms; }

  int rows_;
  uint8_t mode_;
  bool mouse_;
  std::deque<Item> script_;
  int64_t now_ms_ = 0;
  int64_t idle_allowance_ms_ = 60'000;
  int64_t idle_since_input_ms_ = 0;
  int64_t start_of_day_ms_ = int64_t{12} * 3600'000;           // the clock starts at noon ...
  int start_year_ = 2026, start_month_ = 12, start_day_ = 16;  // ... of this day
  int presents_ = 0;
  std::vector<int> sounds_;
  int64_t slept_ms_ = 0;
};

}  // namespace qcolor
