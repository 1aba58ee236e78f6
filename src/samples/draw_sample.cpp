#include "samples/draw_sample.h"

#include "samples/message_area_samples.h"
#include "samples/window_samples.h"

namespace qcolor {

void DrawSample(Screen& screen, SampleGroup group, const SampleColors& colors) {
  switch (group) {
    case SampleGroup::Keep:
    case SampleGroup::Clear:
      return;
    case SampleGroup::PickList:
      return DrawPickListSample(screen, colors);
    case SampleGroup::MessageList:
      return DrawMsgListSample(screen, colors);
    case SampleGroup::MessageReader:
      return DrawReaderSample(screen, colors);
    case SampleGroup::DialogBox:
      return DrawDialogSample(screen, colors);
    case SampleGroup::InternalEditor:
      return DrawEditorSample(screen, colors);
    case SampleGroup::MessageBox:
      return DrawMsgBoxSample(screen, colors);
    case SampleGroup::HelpWindow:
      return DrawHelpSample(screen, colors);
    case SampleGroup::TextViewer:
      return DrawViewerSample(screen, colors);
    case SampleGroup::NewFilesFlag:
      return DrawFlagSample(screen, colors.Frame(), "NEW FILES LISTING",
                            colors(ColorSlot::NewFilesFlagAttr));
    case SampleGroup::NewBulletinsFlag:
      return DrawFlagSample(screen, colors.Frame(), "NEW BULLETINS",
                            colors(ColorSlot::NewBulletinsFlagAttr));
  }
}

}  // namespace qcolor
