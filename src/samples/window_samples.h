// Samples of the reader's pop-up windows: a dialog box with fields and buttons, a message
// box, the pop flag windows, the internal editor and the help window.  Each is a framed
// window with its top-left corner at column 43, row 5, drawn in the colours in force.
#pragma once

#include <cstdint>
#include <string_view>

namespace qcolor {

struct Editor;

void DrawDialogSample(Editor& editor);
void DrawMsgBoxSample(Editor& editor);
// A pop flag window all in one attribute.  The text is cut to the window's inside (24
// characters), so a long text can neither run over the frame nor out of the sample area.
void DrawFlagSample(Editor& editor, std::string_view text, uint8_t attr);
void DrawEditorSample(Editor& editor);
void DrawHelpSample(Editor& editor);

}  // namespace qcolor
