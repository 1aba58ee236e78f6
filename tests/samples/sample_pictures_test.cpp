// The nine sample pictures, cell for cell.  Every colour slot is given a colour of its own
// (the attribute equal to its offset in the record), so finding a text in the attribute of
// its slot proves both the text and where its colour comes from.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/editor_views.h"
#include "samples/message_area_samples.h"
#include "samples/window_samples.h"
#include "support/headless_editor.h"

namespace qcolor {
namespace {

using enum ColorSlot;

constexpr ColorSlot kPick = PickColorsSlot;
constexpr ColorSlot kHelp = HelpColorsSlot;

// Each slot's colour is its own offset.
constexpr int ColorOf(ColorSlot slot) {
  return static_cast<int>(Offset(slot));
}

struct Piece {  // a text that must stand at a cell, all of it in the colour of a slot
  int row, col;
  std::string_view text;
  ColorSlot slot;
};
struct Box {  // the frame of a framed sample
  int left, top, right, bottom;
  ColorSlot frame_slot, header_slot;
  int header_col;
  std::string_view header;
};
struct ButtonAt {
  int row, col, width;
  ColorSlot body_slot;
};
struct Cell2 {
  int row, col;
};
struct SampleCase {
  const char* name;
  void (*draw)(Screen&, const SampleColors&);
  std::vector<Box> frame;  // none or one
  std::vector<Piece> pieces;
  std::vector<ButtonAt> buttons;
  std::vector<Cell2> untouched;  // cells of the sample area the picture must leave alone
};

const std::vector<SampleCase>& Cases() {
  static const std::vector<SampleCase> cases = {
      {"pick list",
       DrawPickListSample,
       {{43, 5, 78, 21, kPick + 1, kPick + 2, 51, "[ PICK LIST TITLE ]"}},
       {{6, 44, "HEADER LINE (IF ANY ON PICKLIST)  ", kPick + 6},
        {7, 44, "normal text", kPick + 0},
        {8, 44, "                                  ", kPick + 0},
        {9, 44, "SCROLL BAR                        ", kPick + 3},
        {19, 45, "  ICONS  ", PickIcon1Attr},
        {19, 56, "  ICONS  ", PickIconAttr},
        {19, 67, "  ICONS  ", PickIconAttr},
        {20, 44, " ", kPick + 0}},
       {{19, 45, 9, kPick + 0}, {19, 56, 9, kPick + 0}, {19, 67, 9, kPick + 0}},
       {{4, 43}, {5, 79}, {21, 42}}},
      {"message pick list",
       DrawMsgListSample,
       {{43, 5, 78, 21, MsgListFrameAttr, MsgListTitleAttr, 47, "[ SAMPLE MESSAGE PICKLIST ]"}},
       {{6, 44, "HEADER LINE                       ", MsgListHeaderAttr},
        {7, 44, "                                  ", MsgListTextAttr},
        {8, 44, "AREA# ", MsgListAreaAttr},
        {8, 50, "MSG# ", MsgListNumberAttr},
        {8, 55, "* ", MsgListMarkAttr},
        {8, 57, "DATE  ", MsgListDateAttr},
        {8, 63, "FROM  ", MsgListFromAttr},
        {8, 69, "TO       ", MsgListToAttr},
        {9, 44, "SUBJECT LINE                      ", MsgListSubjectAttr},
        {10, 69, "DIRECT   ", MsgListDirectAttr},
        {11, 44, "SCROLL BAR                        ", MsgListBarAttr},
        {21, 46, "PROMPT", MsgListPromptAttr},
        {21, 58, "ERROR", MsgListErrorAttr}},
       {},
       {{4, 43}, {5, 79}}},
      {"reader",
       DrawReaderSample,
       {},
       {{5, 43, "FROM    ", ReaderHeaderAttr},
        {5, 51, "author    ", ReaderAuthorAttr},
        {5, 61, "AREA TITLE      ", ReaderAreaAttr},
        {6, 43, "TO      ", ReaderHeaderAttr},
        {6, 51, "recipient ", ReaderRecipientAttr},
        {6, 61, "DATE            ", ReaderDateAttr},
        {7, 43, "SUBJECT ", ReaderHeaderAttr},
        {7, 51, "subject   ", ReaderSubjectAttr},
        {7, 61, "COUNTER         ", ReaderCounterAttr},
        {8, 43, "BAR INFO", ReaderBarInfoAttr},
        {8, 51,
         "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
         "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4",
         ReaderLineAttr},
        {9, 43, "\001KLUDGE LINES ", ReaderKludgeAttr},
        {9, 57, "                    ", ReaderBackAttr},
        {11, 43, "NORMAL TEXT", ReaderTextAttr},
        {11, 63, "KEYWORD HIT", ReaderKeywordAttr},
        {13, 43, " HS> QUOTED TEXT", ReaderQuoteAttr},
        {18, 43, "SCROLL BAR                        ", ReaderBarAttr},
        {19, 43, "                                  ", ReaderBackAttr},
        {20, 43, " ICON ", ReaderIconAttr},
        {20, 49, "\xC4", ReaderLineAttr},
        {20, 50, " ICON ", ReaderIconAttr},
        {20, 56, "\xC4", ReaderLineAttr},
        {20, 57, " ICON ", ReaderIconAttr},
        {20, 63, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", ReaderLineAttr}},
       {},
       {{4, 43}, {5, 42}, {5, 77}, {20, 77}, {21, 43}}},
      {"viewer",
       DrawViewerSample,
       {},
       {{5, 43, "VIEWER HEADER LINE                ", ViewerHeaderAttr},
        {6, 43, "                                  ", ViewerTextAttr},
        {11, 48, "Viewer Text", ViewerTextAttr},
        {12, 48, "Tolvex \"A1 Sauce!\"", ViewerTextAttr},
        {19, 43, "                                  ", ViewerTextAttr},
        {20, 43, " ICON ", ViewerIconAttr},
        {20, 49, " ", ViewerBarAttr},
        {20, 50, " ICON ", ViewerIconAttr},
        {20, 57, " ICON ", ViewerIconAttr},
        {20, 63, "              ", ViewerBarAttr}},
       {},
       {{4, 43}, {5, 77}, {21, 43}}},
      {"dialog box",
       DrawDialogSample,
       {{43, 5, 79, 21, DialogFrameAttr, DialogTitleAttr, 51, "[ SAMPLE DIALOG BOX ]"}},
       {{6, 44, "                                   ", DialogBodyAttr},
        {7, 45, "Field Prompt : ", DialogPromptAttr},
        {8, 45, "Field Prompt : ", DialogPromptAttr},
        {9, 45, "Field Prompt : ", DialogProtectedAttr},
        {7, 60, "      field      ", DialogFieldAttr},
        {8, 60, "   Active Field  ", DialogActiveAttr},
        {9, 60, " Protected Field ", DialogFieldAttr},
        {19, 49, "   OK   ", DialogOkAttr},
        {19, 63, " CANCEL ", DialogCancelAttr}},
       {{19, 49, 8, DialogBodyAttr}, {19, 63, 8, DialogBodyAttr}},
       {{4, 43}, {5, 80}, {22, 43}}},
      {"message box",
       DrawMsgBoxSample,
       {{43, 5, 78, 7, MsgBoxFrameAttr, MsgBoxTitleAttr, 49, "[ SAMPLE MESSAGE BOX ] "}},
       {{6, 44, "THIS IS A SIMPLE MESSAGE          ", MsgBoxTextAttr}},
       {},
       {{8, 43}, {8, 78}, {21, 60}}},
      {"pop flag",
       [](Screen& screen, const SampleColors& colors) {
         DrawFlagSample(screen, colors.Frame(), "NEW BULLETINS", colors(NewBulletinsFlagAttr));
       },
       {{43, 5, 68, 7, NewBulletinsFlagAttr, NewBulletinsFlagAttr, 48, "[ POP FLAGS! ] "}},
       {{6, 44, "NEW BULLETINS           ", NewBulletinsFlagAttr}},
       {},
       {{8, 43}, {6, 69}}},
      {"internal editor",
       DrawEditorSample,
       {{43, 5, 78, 21, EditorFrameAttr, EditorTitleAttr, 47, "[ SAMPLE INTERNAL EDITOR ] "}},
       {{6, 44, "editor text", EditorTextAttr},
        {8, 44, "control characters \001", EditorControlAttr},
        {20, 44, "                                  ", EditorTextAttr},
        {21, 44, "status info", EditorStatusAttr},
        {21, 58, "error info", EditorErrorAttr}},
       {},
       {{4, 43}, {5, 79}}},
      {"help window",
       DrawHelpSample,
       {{43, 5, 78, 21, kHelp + 0, kHelp + 2, 50, "[ SAMPLE HELP WINDOW ]"}},
       {{6, 44, "normal text                       ", kHelp + 1},
        {8, 44, "selected cross-reference item", kHelp + 3},
        {10, 44, "unselected cross-reference item", kHelp + 4},
        {12, 44, "level 1 highlighting", kHelp + 5},
        {13, 44, "level 2 highlighting", kHelp + 6},
        {14, 44, "level 3 highlighting", kHelp + 7},
        {20, 44, "                                  ", kHelp + 1}},
       {},
       {{4, 43}, {5, 79}}},
  };
  return cases;
}

class SamplePictureTest : public ::testing::Test {
 protected:
  SamplePictureTest() {
    // Each slot's colour is its own offset.  The record's copies of the pick-list and help
    // arrays hold something else: those samples must read the live arrays.
    for (size_t i = Offset(ReaderBarAttr); i < kColorSchemeSize; ++i)
      e.scheme.bytes()[i] = static_cast<uint8_t>(i);
    for (size_t i = 0; i < kPickColorCount; ++i) {
      e.scheme[PickColorsSlot + i] = 0;
      e.live.PickColors[i] = static_cast<uint8_t>(ColorOf(PickColorsSlot + i));
    }
    for (size_t i = 0; i < kHelpColorCount; ++i) {
      e.scheme[HelpColorsSlot + i] = 0;
      e.live.HelpColors[i] = static_cast<uint8_t>(ColorOf(HelpColorsSlot + i));
    }
    h.screen().FillChar(1, 1, 80 * 25, '.', 0x00);
  }

  void ExpectText(int row, int col, std::string_view text, int attr) {
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
    EXPECT_EQ(h.Text(row, col, static_cast<int>(text.size())), text);
    EXPECT_EQ(h.screen().ReadAttrs(row, col, static_cast<int>(text.size())),
              std::string(text.size(), static_cast<char>(attr)));
  }
  void ExpectPiece(const Piece& p) { ExpectText(p.row, p.col, p.text, ColorOf(p.slot)); }

  void ExpectCell(int row, int col, uint8_t ch, int attr) {
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
    EXPECT_EQ(h.Char(row, col), ch);
    EXPECT_EQ(h.Attr(row, col), attr);
  }

  void ExpectFrame(const Box& b, bool chisel) {
    const int frame = ColorOf(b.frame_slot);
    const int shaded = chisel ? frame & 0xF0 : frame;
    ExpectCell(b.top, b.left, 0xDA, frame);
    ExpectCell(b.top, b.left + 1, 0xC4, frame);
    ExpectCell(b.top, b.right, 0xBF, shaded);
    ExpectCell(b.top + 1, b.left, 0xB3, frame);
    ExpectCell(b.top + 1, b.right, 0xB3, shaded);
    ExpectCell(b.bottom, b.left, 0xC0, frame);
    ExpectCell(b.bottom, b.right - 1, 0xC4, shaded);
    ExpectCell(b.bottom, b.right, 0xD9, shaded);
    ExpectPiece({b.top, b.header_col, b.header, b.header_slot});
    ExpectCell(b.top, b.header_col - 1, 0xC4, frame);
  }

  test::HeadlessEditor h;
  Editor& e = h.editor;
};

TEST_F(SamplePictureTest, EverySampleCellForCellWithAndWithoutChisel) {
  for (bool chisel : {false, true}) {
    for (const SampleCase& c : Cases()) {
      SCOPED_TRACE(testing::Message() << c.name << (chisel ? ", chisel" : ""));
      h.screen().FillChar(1, 1, 80 * 25, '.', 0x00);
      e.windows.ChiselEnabled = chisel;
      c.draw(h.screen(), SampleColorsOf(e));
      for (const Box& b : c.frame) ExpectFrame(b, chisel);
      for (const Piece& p : c.pieces) ExpectPiece(p);
      for (const ButtonAt& b : c.buttons) {
        const int shadow = ColorOf(b.body_slot) & 0xF0;
        ExpectText(b.row + 1, b.col + 1, std::string(static_cast<size_t>(b.width), '\xDF'), shadow);
        ExpectCell(b.row, b.col + b.width, 0xDC, shadow);
      }
      for (const Cell2& u : c.untouched) ExpectCell(u.row, u.col, '.', 0x00);
    }
  }
}

TEST_F(SamplePictureTest, FlagTextIsKeptInsideItsWindow) {
  DrawFlagSample(h.screen(), FrameLook{}, std::string(50, 'X'), 0x4F);
  ExpectText(6, 44, std::string(24, 'X'), 0x4F);
  ExpectCell(6, 68, 0xB3, 0x4F);
  ExpectCell(6, 69, '.', 0x00);
  ExpectCell(7, 1, '.', 0x00);
}

}  // namespace
}  // namespace qcolor
