#include "services/idle.h"

#include "app/editor.h"

namespace qcolor {

void DetectMultitasker(Editor& editor) { editor.idle.multitasker_found = false; }

bool IdleStep(Editor& editor) {
  Platform& p = editor.platform;
  return p.keyboard.KeyPressed() || (p.mouse.Present() && p.mouse.ButtonPending());
}

uint16_t ReadKeyIdle(Editor& editor) { return editor.platform.ReadKeyOrButton(); }

}  // namespace qcolor
