#include "samples/window_samples.h"

#include "samples/sample_painter.h"

namespace qcolor {
namespace {

using enum ColorSlot;

// Entry i of the HelpColors array.
constexpr ColorSlot Help(size_t i) {
  return HelpColorsSlot + i;
}

// The dialog box is one column wider than the other windows: frame on columns 43 and 79.
// The third prompt is a protected one, the field beside it keeps the field colour.
constexpr SampleStep kDialogSample[] = {
    Frame(43, 5, 79, 21, DialogFrameAttr, DialogTitleAttr, "[ SAMPLE DIALOG BOX ]"),
    Blanks(44, 6, 78, 20, DialogBodyAttr),
    Text(7, 45, "Field Prompt : ", DialogPromptAttr),
    Text(8, 45, "Field Prompt : ", DialogPromptAttr),
    Text(9, 45, "Field Prompt : ", DialogProtectedAttr),
    Text(7, 60, "      field      ", DialogFieldAttr),
    Text(8, 60, "   Active Field  ", DialogActiveAttr),
    Text(9, 60, " Protected Field ", DialogFieldAttr),
    Button(19, 49, "   OK   ", DialogOkAttr, DialogBodyAttr),
    Button(19, 63, " CANCEL ", DialogCancelAttr, DialogBodyAttr),
};

// A three-row window; the rest of the sample area stays as it was.
constexpr SampleStep kMsgBoxSample[] = {
    Frame(43, 5, 78, 7, MsgBoxFrameAttr, MsgBoxTitleAttr, "[ SAMPLE MESSAGE BOX ] "),
    Blanks(44, 6, 77, 6, MsgBoxTextAttr),
    Text(6, 44, "THIS IS A SIMPLE MESSAGE", MsgBoxTextAttr),
};

// The status and error texts stand on the bottom border; the control-character line ends
// with the face character 0x01.
constexpr SampleStep kEditorSample[] = {
    Frame(43, 5, 78, 21, EditorFrameAttr, EditorTitleAttr, "[ SAMPLE INTERNAL EDITOR ] "),
    Blanks(44, 6, 77, 20, EditorTextAttr),
    Text(6, 44, "editor text", EditorTextAttr),
    Text(8, 44, "control characters \001", EditorControlAttr),
    Text(21, 44, "status info", EditorStatusAttr),
    Text(21, 58, "error info", EditorErrorAttr),
};

constexpr SampleStep kHelpSample[] = {
    Frame(43, 5, 78, 21, Help(0), Help(2), "[ SAMPLE HELP WINDOW ]"),
    Blanks(44, 6, 77, 20, Help(1)),
    Text(6, 44, "normal text", Help(1)),
    Text(8, 44, "selected cross-reference item", Help(3)),
    Text(10, 44, "unselected cross-reference item", Help(4)),
    Text(12, 44, "level 1 highlighting", Help(5)),
    Text(13, 44, "level 2 highlighting", Help(6)),
    Text(14, 44, "level 3 highlighting", Help(7)),
};

constexpr int kFlagInside = 24;  // columns 44 to 67

}  // namespace

void DrawDialogSample(Screen& screen, const SampleColors& colors) {
  PaintSample(screen, kDialogSample, colors);
}

void DrawMsgBoxSample(Screen& screen, const SampleColors& colors) {
  PaintSample(screen, kMsgBoxSample, colors);
}

void DrawFlagSample(Screen& screen, const FrameLook& frame, std::string_view text, uint8_t attr) {
  const SampleStep steps[] = {
      Frame(43, 5, 68, 7, {}, {}, "[ POP FLAGS! ] "),
      Blanks(44, 6, 67, 6, {}),
      Text(6, 44, text.substr(0, kFlagInside), {}),
  };
  PaintSample(screen, steps, SampleColors::Single(attr, frame));
}

void DrawEditorSample(Screen& screen, const SampleColors& colors) {
  PaintSample(screen, kEditorSample, colors);
}

void DrawHelpSample(Screen& screen, const SampleColors& colors) {
  PaintSample(screen, kHelpSample, colors);
}

}  // namespace qcolor
