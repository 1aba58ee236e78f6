// Samples of the reader's message-handling screens: a general pick list, the message pick
// list, the message reader and the text viewer.  Each draws its whole picture over the
// sample area in the colours in force, leaving the cells it does not paint alone.
#pragma once

namespace qcolor {

struct Editor;

void DrawPickListSample(Editor& editor);
void DrawMsgListSample(Editor& editor);
void DrawReaderSample(Editor& editor);
void DrawViewerSample(Editor& editor);

}  // namespace qcolor
