#include "services/message_box.h"

#include "app/editor.h"

namespace qcolor {

void MessageBox(Editor& editor, std::string_view, int32_t timeout_ms) {
  WaitKeyOrTimeout(editor, timeout_ms);
}

void WaitKeyOrTimeout(Editor& editor, int32_t) { editor.platform.ReadKeyOrButton(); }

void Beep(Editor&) {}

}  // namespace qcolor
