// Samples of the reader's message-handling screens: a general pick list, the message pick
// list, the message reader and the text viewer.  Each draws its whole picture over the
// sample area in the colours given, leaving the cells it does not paint alone.
#pragma once

#include "platform/screen.h"
#include "samples/sample_colors.h"

namespace qcolor {

void DrawPickListSample(Screen& screen, const SampleColors& colors);
void DrawMsgListSample(Screen& screen, const SampleColors& colors);
void DrawReaderSample(Screen& screen, const SampleColors& colors);
void DrawViewerSample(Screen& screen, const SampleColors& colors);

}  // namespace qcolor
