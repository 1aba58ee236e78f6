// The machine as the program sees it: screen, keyboard, mouse, heap, clock and speaker,
// over a console (a terminal, or the headless one of the tests).  One instance, made by
// whoever runs the program, handed to every module.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace qcolor {

struct Platform {
  explicit Platform(Console& console, size_t heap_bound = Heap::kDefaultBound);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Console& console;
  Heap heap;
  Screen screen;
  Keyboard keyboard;
  Mouse mouse;

  // Moves whatever input the console has into the keyboard buffer and the mouse.
  void Pump();
  // Copies the screen to the console.
  void Present() { console.Present(screen, mouse.Overlay()); }
  // Presents the screen and waits for input or the deadline (monotonic milliseconds,
  // negative for none).  True when input is available.
  bool WaitForInput(int64_t deadline_ms);
  // The mouse driver's key-or-button reader: the next key word or mouse button.
  uint16_t ReadKeyOrButton();

  // Sound and time.
  void SoundOn(int hz) { console.Sound(hz); }
  void SoundOff() { console.Sound(0); }
  // A tone at a frequency.  A terminal's bell has no pitch and no length: the tone is one
  // ring, and nothing waits for it to end.
  void Tone(int hz) {
    SoundOn(hz);
    SoundOff();
  }
  void Delay(int ms);
  DateTime Now() { return console.LocalTime(); }
  int64_t MonotonicMs() { return console.MonotonicMs(); }
};

}  // namespace qcolor
