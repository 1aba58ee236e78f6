#include "platform/platform.h"

#include <utility>

namespace qcolor {

Platform::Platform(Console& c, size_t heap_bound)
    : console(c), heap(heap_bound), screen(80, c.ScreenRows()), keyboard(*this), mouse(*this) {
  screen.SetVideoMode(c.VideoMode());
  mouse.SetPresent(c.HasMouse());
  mouse.Confine({1, 1, screen.Columns(), screen.Rows()});
}

void Platform::Pump() {
  while (auto event = console.Poll()) {
    switch (event->kind) {
      case InputEvent::Key:
        keyboard.Push(event->key);
        break;
      case InputEvent::Paste:
        keyboard.PushPaste(std::move(event->text));
        break;
      case InputEvent::Mouse:
        mouse.Feed(event->mouse);
        break;
    }
  }
}

bool Platform::WaitForInput(int64_t deadline_ms) {
  Present();
  return console.Wait(deadline_ms);
}

uint16_t Platform::ReadKeyOrButton() {
  for (;;) {
    if (keyboard.KeyPressed()) return keyboard.ReadKey();
    // Only a finished button is taken: a button still held (or whose release the terminal
    // never reports) must not keep the keyboard waiting.
    if (mouse.Present() && mouse.ButtonReady()) return mouse.ReadButton();
    WaitForInput(-1);
  }
}

void Platform::Delay(int ms) {
  Present();
  console.Sleep(ms);
}

}  // namespace qcolor
