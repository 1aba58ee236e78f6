// clrtool render: the pictures are the editor's own samples on the scheme's desktop, the
// gallery holds every one under its name, and the command writes SVG or prints them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "clrtool/sample_pictures.h"
#include "samples/draw_sample.h"
#include "samples/sample_state.h"
#include "scheme/color_file.h"
#include "support/clrtool_run.h"
#include "support/color_fixtures.h"
#include "support/scratch_dir.h"

namespace qcolor::clrtool {
namespace {

namespace fs = std::filesystem;

// Every byte of the scheme holds its own offset, so each slot has a colour of its own.
ColorScheme CustomScheme() {
  ColorScheme scheme;
  DecodeColorFile(scheme, test::ColorFixtureBytes("custom.clr"));
  return scheme;
}

std::string Row(const Screen& screen, int row, int col, int count) {
  std::string text;
  for (int c = col; c < col + count; ++c) text += static_cast<char>(screen.At(row, c).ch);
  return text;
}

TEST(RenderTest, TheNineScreensWithASampleAreFoundByKeyOrName) {
  std::vector<std::string> ids;
  for (const ScreenSamples& s : ScreensWithSamples()) ids.emplace_back(s.screen->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"pick_lists", "message_list", "reader", "dialogs",
                                           "editor", "message_boxes", "help", "viewer", "flags"}));
  ASSERT_NE(FindScreenSamples("Message READER"), nullptr);
  EXPECT_EQ(FindScreenSamples("Message READER")->screen->id, "reader");
  EXPECT_EQ(FindScreenSamples("FLAGS")->samples.size(), 2u);
  for (const char* none : {"title", "Menus", "", "read"})
    EXPECT_EQ(FindScreenSamples(none), nullptr);
}

TEST(RenderTest, APictureIsTheEditorsSampleAreaOverTheDesktop) {
  const ColorScheme scheme = CustomScheme();
  const Cell desktop{scheme[ColorSlot::DesktopChar], scheme[ColorSlot::DesktopAttr]};
  for (const ScreenSamples& screen : ScreensWithSamples()) {
    if (screen.samples.size() != 1) continue;
    Screen editor;
    for (int row = kSampleArea.top; row <= kSampleArea.bottom; ++row)
      editor.FillChar(row, kSampleArea.left, kSampleArea.Width(), desktop.ch, desktop.attr);
    DrawSample(editor, screen.samples[0], SampleColors(scheme));
    const Screen picture = SamplePicture(scheme, screen);
    ASSERT_EQ(picture.Columns(), 39);
    ASSERT_EQ(picture.Rows(), 18);
    for (int row = 1; row <= 18; ++row)
      for (int col = 1; col <= 39; ++col)
        ASSERT_EQ(picture.At(row, col),
                  editor.At(kSampleArea.top + row - 1, kSampleArea.left + col - 1))
            << screen.screen->id << " row " << row << " column " << col;
  }
}

// Both pop flags stand on the same rows of the editor's screen; the picture shows the
// second below the first, each in its own colour.
TEST(RenderTest, TheSecondPopFlagGoesBelowTheFirst) {
  const ColorScheme scheme = CustomScheme();
  const Screen picture = SamplePicture(scheme, *FindScreenSamples("flags"));
  EXPECT_EQ(Row(picture, 3, 3, 17), "NEW FILES LISTING");
  EXPECT_EQ(picture.At(3, 3).attr, scheme[ColorSlot::NewFilesFlagAttr]);
  EXPECT_EQ(Row(picture, 7, 3, 13), "NEW BULLETINS");
  EXPECT_EQ(picture.At(7, 3).attr, scheme[ColorSlot::NewBulletinsFlagAttr]);
  EXPECT_EQ(picture.At(5, 3),
            (Cell{scheme[ColorSlot::DesktopChar], scheme[ColorSlot::DesktopAttr]}));
}

TEST(RenderTest, TheGalleryHasEverySampleUnderItsNameThreeToARow) {
  const ColorScheme scheme = CustomScheme();
  const Screen gallery = GalleryPicture(scheme);
  ASSERT_EQ(gallery.Columns(), 1 + 3 * 39 + 2 * 2 + 1);
  ASSERT_EQ(gallery.Rows(), 1 + 3 * 19 + 2 + 1);
  const std::vector<ScreenSamples> screens = ScreensWithSamples();
  for (size_t i = 0; i < screens.size(); ++i) {
    const int left = 2 + static_cast<int>(i % 3) * 41, top = 2 + static_cast<int>(i / 3) * 20;
    const std::string_view name = screens[i].screen->name;
    EXPECT_EQ(Row(gallery, top, left, static_cast<int>(name.size())), name);
    const Screen picture = SamplePicture(scheme, screens[i]);
    for (int row = 1; row <= picture.Rows(); ++row)
      for (int col = 1; col <= picture.Columns(); ++col)
        ASSERT_EQ(gallery.At(top + row, left + col - 1), picture.At(row, col)) << name;
  }
}

using test::RunClrtool;
using test::ToolRun;

TEST(RenderTest, TheCommandWritesSvgOrPrintsThePicture) {
  test::ScratchDir dir;
  const std::string file = test::ColorFixturePath("custom.clr");
  const ToolRun svg = RunClrtool({"render", file, "--screen", "reader", "-o", "reader.svg"});
  ASSERT_EQ(svg.code, 0) << svg.err;
  std::ifstream in("reader.svg");
  const std::string written(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(written.rfind("<svg ", 0), 0u);
  EXPECT_NE(written.find("<title>Message reader in the colours of custom.clr</title>"),
            std::string::npos);
  EXPECT_NE(written.find("width=\"390\" height=\"360\""), std::string::npos);

  // Printed: the rows of the gallery, each ending with the terminal's colours back.
  const ToolRun ansi = RunClrtool({"render", file, "--ansi"});
  ASSERT_EQ(ansi.code, 0) << ansi.err;
  size_t lines = 0;
  for (size_t pos = 0; (pos = ansi.out.find("\x1b[m\n", pos)) != std::string::npos; ++pos) ++lines;
  EXPECT_EQ(lines, 61u);
  EXPECT_NE(ansi.out.find("\x1b[0;38;2;"), std::string::npos);  // 24-bit colour off a terminal
}

TEST(RenderTest, WrongRequestsWriteNothing) {
  test::ScratchDir dir;
  const std::string file = test::ColorFixturePath("custom.clr");
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"render", file, "--screen", "title", "-o", "OUT.svg"},
       "clrtool: no reader screen with a sample is called \"title\"; those with one are "
       "pick_lists, message_list, reader, dialogs, editor, message_boxes, help, viewer and "
       "flags\n"},
      {{"render", file}, "clrtool render: give either -o OUT.svg or --ansi\n"},
      {{"render", file, "-o", "OUT.svg", "--ansi"}, "--output excludes --ansi"},
      {{"render", file, "--all", "--screen", "reader", "-o", "OUT.svg"}, "excludes"},
      {{"render", "MISSING.CLR", "-o", "OUT.svg"}, "clrtool: MISSING.CLR: no such file\n"},
      {{"render", file, "-o", "NO/SUCH/FOLDER/OUT.svg"}, "clrtool: NO/SUCH/FOLDER/OUT.svg: "},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunClrtool(c.args);
    EXPECT_EQ(run.code, 2) << c.args.back();
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(fs::exists("OUT.svg"));
}

}  // namespace
}  // namespace qcolor::clrtool
