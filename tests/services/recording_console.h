// A headless console that keeps what it was last asked to present, so a test can look at
// a screen that was up only while the program waited (a message box, the idle screen).
#pragma once

#include <optional>

#include "app/editor.h"
#include "platform/headless_console.h"
#include "platform/platform.h"

namespace qcolor::test {

class RecordingConsole : public HeadlessConsole {
 public:
  using HeadlessConsole::HeadlessConsole;

  void Present(const Screen& screen, const PointerOverlay& pointer) override {
    HeadlessConsole::Present(screen, pointer);
    presented = screen;
    pointer_always_shown = pointer_always_shown && pointer.shown;
  }

  std::optional<Screen> presented;
  bool pointer_always_shown = true;
};

struct RecordingEditor {
  explicit RecordingEditor(int rows = 25) : console(rows), platform(console), editor(platform) {}

  RecordingConsole console;
  Platform platform;
  Editor editor;
};

}  // namespace qcolor::test
