// Drawing a sample from a colour scheme alone, on a screen of its own: what a program
// without the editor does, and the same picture the editor shows.
#include "samples/draw_sample.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/editor_views.h"
#include "app/scheme_apply.h"
#include "support/headless_editor.h"

namespace qcolor {
namespace {

using enum ColorSlot;

constexpr Cell kBlank{'.', 0x00};

// Every byte its own offset (the chisel flag too, so the frames are chiselled).
ColorScheme NumberedScheme() {
  ColorScheme scheme;
  for (size_t i = Offset(ReaderBarAttr); i < kColorSchemeSize; ++i)
    scheme.bytes()[i] = static_cast<uint8_t>(i);
  return scheme;
}

TEST(DrawSampleTest, AnySchemeOnAnyScreenDrawsWhatTheEditorShows) {
  const ColorScheme scheme = NumberedScheme();
  ASSERT_NE(scheme[ChiselShade], 0);
  test::HeadlessEditor h;
  h.editor.scheme = scheme;
  ApplyColorScheme(h.editor);

  for (const MenuEntry& item : MenuEntries()) {
    if (!item.opens_sample) continue;
    SCOPED_TRACE(testing::Message() << item.name);
    h.screen().FillChar(1, 1, 80 * 25, kBlank.ch, kBlank.attr);
    h.editor.samples.saved_background.Release();
    ShowEditorSample(h.editor, static_cast<uint32_t>(item.key));

    Screen screen;
    screen.FillChar(1, 1, 80 * 25, kBlank.ch, kBlank.attr);
    const std::vector<Cell> blank = screen.Cells();
    DrawSample(screen, item.sample, SampleColors(scheme));

    EXPECT_NE(screen.Cells(), blank);
    EXPECT_EQ(screen.Cells(), h.screen().Cells());
  }
}

TEST(DrawSampleTest, GroupsWithoutAPictureDrawNothing) {
  for (SampleGroup group : {SampleGroup::Keep, SampleGroup::Clear}) {
    Screen screen;
    const std::vector<Cell> before = screen.Cells();
    DrawSample(screen, group, SampleColors(NumberedScheme()));
    EXPECT_EQ(screen.Cells(), before);
  }
}

}  // namespace
}  // namespace qcolor
