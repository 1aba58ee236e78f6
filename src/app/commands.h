// The commands of the editor's menu, by item key.
#pragma once

#include <cstdint>

namespace qcolor {

struct Editor;

// Carries out the command of an item key (its low 16 bits); keys without a command do
// nothing.
void RunCommand(Editor& editor, uint32_t item_key);

// Edits entry `index` (0..7) of the menu colours through a copy; only a changed colour is
// stored, and then the whole menu is recoloured and redrawn.
void EditMenuColor(Editor& editor, int index);

}  // namespace qcolor
