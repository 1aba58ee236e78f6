// Samples of the reader's pop-up windows: a dialog box with fields and buttons, a message
// box, the pop flag windows, the internal editor and the help window.  Each is a framed
// window with its top-left corner at column 43, row 5, drawn in the colours given.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen.h"
#include "samples/sample_colors.h"

namespace qcolor {

void DrawDialogSample(Screen& screen, const SampleColors& colors);
void DrawMsgBoxSample(Screen& screen, const SampleColors& colors);
// A pop flag window all in one attribute.  The text is cut to the window's inside (24
// characters), so a long text can neither run over the frame nor out of the sample area.
void DrawFlagSample(Screen& screen, const FrameLook& frame, std::string_view text, uint8_t attr);
void DrawEditorSample(Screen& screen, const SampleColors& colors);
void DrawHelpSample(Screen& screen, const SampleColors& colors);

}  // namespace qcolor
