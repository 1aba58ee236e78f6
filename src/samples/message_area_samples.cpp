#include "samples/message_area_samples.h"

#include "samples/sample_painter.h"

namespace qcolor {
namespace {

using enum ColorSlot;

// Entry i of the PickColors array.
constexpr ColorSlot Pick(size_t i) {
  return PickColorsSlot + i;
}

// A pick list in its own colours; the scroll bar is the selected item's colour.
constexpr SampleStep kPickListSample[] = {
    Frame(43, 5, 78, 21, Pick(1), Pick(2), "[ PICK LIST TITLE ]"),
    Blanks(44, 6, 77, 20, Pick(0)),
    Text(6, 44, "HEADER LINE (IF ANY ON PICKLIST)", Pick(6)),
    Recolour(6, 44, Pick(6)),
    Text(7, 44, "normal text", Pick(0)),
    Text(9, 44, "SCROLL BAR", Pick(0)),
    Recolour(9, 44, Pick(3)),
    Button(19, 45, "  ICONS  ", PickIcon1Attr, Pick(0)),
    Button(19, 56, "  ICONS  ", PickIconAttr, Pick(0)),
    Button(19, 67, "  ICONS  ", PickIconAttr, Pick(0)),
};

// The message pick list: the column labels line up as the reader's columns do, and the
// prompt and error texts stand on the bottom border.
constexpr SampleStep kMsgListSample[] = {
    Frame(43, 5, 78, 21, MsgListFrameAttr, MsgListTitleAttr, "[ SAMPLE MESSAGE PICKLIST ]"),
    Blanks(44, 6, 77, 20, MsgListTextAttr),
    Text(6, 44, "HEADER LINE", MsgListHeaderAttr),
    Recolour(6, 44, MsgListHeaderAttr),
    Text(8, 44, "AREA# ", MsgListAreaAttr),
    Text(8, 50, "MSG# ", MsgListNumberAttr),
    Text(8, 55, "* ", MsgListMarkAttr),
    Text(8, 57, "DATE  ", MsgListDateAttr),
    Text(8, 63, "FROM  ", MsgListFromAttr),
    Text(8, 69, "TO       ", MsgListToAttr),
    Text(10, 69, "DIRECT   ", MsgListDirectAttr),
    Text(9, 44, "SUBJECT LINE", MsgListSubjectAttr),
    Recolour(9, 44, MsgListSubjectAttr),
    Text(11, 44, "SCROLL BAR", MsgListBarAttr),
    Recolour(11, 44, MsgListBarAttr),
    Text(21, 46, "PROMPT", MsgListPromptAttr),
    Text(21, 58, "ERROR", MsgListErrorAttr),
};

// The reader has no frame: a header block, separator lines above and below the text, and
// the text kinds in between.  The kludge line starts with the face character 0x01.
constexpr SampleStep kReaderSample[] = {
    Blanks(43, 5, 76, 7, ReaderHeaderAttr),
    Text(5, 43, "FROM", ReaderHeaderAttr),
    Text(5, 61, "AREA TITLE      ", ReaderAreaAttr),
    Text(6, 43, "TO", ReaderHeaderAttr),
    Text(6, 61, "DATE            ", ReaderDateAttr),
    Text(7, 43, "SUBJECT", ReaderHeaderAttr),
    Text(7, 61, "COUNTER         ", ReaderCounterAttr),
    Blanks(43, 9, 76, 19, ReaderBackAttr),
    Line(8, 43, 76, 0xC4, ReaderLineAttr),
    Line(20, 43, 76, 0xC4, ReaderLineAttr),
    Text(8, 43, "BAR INFO", ReaderBarInfoAttr),
    Text(20, 43, " ICON ", ReaderIconAttr),
    Text(20, 50, " ICON ", ReaderIconAttr),
    Text(20, 57, " ICON ", ReaderIconAttr),
    Text(9, 43, "\001KLUDGE LINES ", ReaderKludgeAttr),
    Text(11, 43, "NORMAL TEXT", ReaderTextAttr),
    Text(11, 63, "KEYWORD HIT", ReaderKeywordAttr),
    Text(13, 43, " HS> QUOTED TEXT", ReaderQuoteAttr),
    Text(5, 51, "author    ", ReaderAuthorAttr),
    Text(6, 51, "recipient ", ReaderRecipientAttr),
    Text(7, 51, "subject   ", ReaderSubjectAttr),
    Text(18, 43, "SCROLL BAR", ReaderBarAttr),
    Recolour(18, 43, ReaderBarAttr),
};

// The viewer: a header line, the text, and a bar with icons at the bottom.
constexpr SampleStep kViewerSample[] = {
    Blanks(43, 5, 76, 5, ViewerHeaderAttr),
    Text(5, 43, "VIEWER HEADER LINE", ViewerHeaderAttr),
    Blanks(43, 6, 76, 19, ViewerTextAttr),
    Text(11, 48, "Viewer Text", ViewerTextAttr),
    Text(12, 48, "Tolvex \"A1 Sauce!\"", ViewerTextAttr),
    Blanks(43, 20, 76, 20, ViewerBarAttr),
    Text(20, 43, " ICON ", ViewerIconAttr),
    Text(20, 50, " ICON ", ViewerIconAttr),
    Text(20, 57, " ICON ", ViewerIconAttr),
};

}  // namespace

void DrawPickListSample(Screen& screen, const SampleColors& colors) {
  PaintSample(screen, kPickListSample, colors);
}

void DrawMsgListSample(Screen& screen, const SampleColors& colors) {
  PaintSample(screen, kMsgListSample, colors);
}

void DrawReaderSample(Screen& screen, const SampleColors& colors) {
  PaintSample(screen, kReaderSample, colors);
}

void DrawViewerSample(Screen& screen, const SampleColors& colors) {
  PaintSample(screen, kViewerSample, colors);
}

}  // namespace qcolor
