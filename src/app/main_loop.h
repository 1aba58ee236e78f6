// The editor's one loop: ask the menu for a choice, carry out its command, ask again.
#pragma once

namespace qcolor {

struct Editor;

// Returns when the quit command was chosen (true) or when the menu can no longer run
// because it ran out of memory (false).
bool RunMainLoop(Editor& editor);

}  // namespace qcolor
