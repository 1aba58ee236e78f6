#include "app/editor_views.h"

#include <algorithm>

#include "app/editor.h"
#include "dialogs/color_chooser.h"
#include "dialogs/color_file_picker.h"
#include "dialogs/desktop_char_picker.h"
#include "samples/show_sample.h"
#include "services/title_screen.h"

namespace qcolor {

using enum ColorSlot;

SampleColors SampleColorsOf(const Editor& editor) {
  const WindowSystem& windows = editor.windows;
  return SampleColors(editor.scheme, editor.live.PickColors, editor.live.HelpColors,
                      FrameLook{windows.BorderChars, windows.ChiselEnabled});
}

DialogContext DialogOf(Editor& editor) {
  return DialogContext{editor.platform, editor.windows, editor.entry,
                       editor.dialogs,  editor.idle,    editor.scheme};
}

MessageBoxColors MessageBoxColorsOf(const Editor& editor) {
  const ColorScheme& s = editor.scheme;
  return MessageBoxColors{s[MsgBoxTextAttr], s[MsgBoxFrameAttr], s[MsgBoxTitleAttr]};
}

KeyReader KeyReaderOf(Editor& editor) {
  return [&editor] { return ReadKeyIdle(editor); };
}

void ShowEditorSample(Editor& editor, uint32_t item_key) {
  ShowSample(editor.platform, editor.samples, SampleColorsOf(editor), item_key);
}

void DetectMultitasker(Editor& editor) {
  DetectMultitasker(editor.idle);
}

bool IdleStep(Editor& editor) {
  return IdleStep(editor.platform, editor.layout, editor.idle);
}

uint16_t ReadKeyIdle(Editor& editor) {
  return ReadKeyIdle(editor.platform, editor.layout, editor.idle, editor.entry.takes_paste);
}

void MessageBox(Editor& editor, std::string_view message, int32_t timeout_ms) {
  MessageBox(editor.platform, editor.windows, MessageBoxColorsOf(editor), message, timeout_ms);
}

void DrawTitleScreen(Editor& editor, std::string_view banner, bool with_desktop) {
  DrawTitleScreen(editor.platform.screen, editor.layout, banner, with_desktop);
}

void DrawStatusLine(Editor& editor) {
  DrawStatusLine(editor.platform.screen, editor.layout);
}

void DrawReaderTitleScreen(Editor& editor) {
  DrawReaderTitleScreen(editor.platform.screen, editor.layout, editor.shell.ColorFileName);
}

void DrawFileNameField(Editor& editor) {
  DrawFileNameField(editor.platform.screen, editor.layout, editor.shell.ColorFileName);
}

void SelectColor(Editor& editor, uint8_t& byte) {
  SelectColor(editor.platform, editor.windows, KeyReaderOf(editor), byte,
              [&editor] { ShowEditorSample(editor, editor.shell.ChosenItemKey); });
}

void PickDesktopChar(Editor& editor, uint8_t& ch, uint8_t sample_attr) {
  PickDesktopChar(editor.platform, editor.windows, KeyReaderOf(editor), ch, sample_attr,
                  [&editor] { ShowEditorSample(editor, editor.shell.ChosenItemKey); });
}

int16_t PickColorFile(Editor& editor, std::string_view title, const std::string& directory,
                      std::string& name) {
  PickColorSet colors;
  std::copy_n(editor.scheme.At(PickColorsSlot), colors.size(), colors.begin());
  return PickColorFile(editor.platform.heap, editor.pick, colors, title, directory, name);
}

}  // namespace qcolor
