#include "app/editor_views.h"

#include "app/editor.h"
#include "samples/show_sample.h"

namespace qcolor {

SampleColors SampleColorsOf(const Editor& editor) {
  const WindowSystem& windows = editor.windows;
  return SampleColors(editor.scheme, editor.live.PickColors, editor.live.HelpColors,
                      FrameLook{windows.BorderChars, windows.ChiselEnabled});
}

void ShowEditorSample(Editor& editor, uint32_t item_key) {
  ShowSample(editor.platform, editor.samples, SampleColorsOf(editor), item_key);
}

}  // namespace qcolor
