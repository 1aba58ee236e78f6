// The narrow views of the editor's state that it hands to the modules below it: each takes
// what it draws with, not the whole editor.
#pragma once

#include <cstdint>

#include "samples/sample_colors.h"

namespace qcolor {

struct Editor;

// The colours in force: the record, the live pick-list and help arrays, and the frames as
// the window settings draw them.
SampleColors SampleColorsOf(const Editor& editor);

// ShowSample in the colours in force: the menu's highlight hook, and what the colour
// chooser runs after every move.
void ShowEditorSample(Editor& editor, uint32_t item_key);

}  // namespace qcolor
