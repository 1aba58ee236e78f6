#include "samples/show_sample.h"

#include <algorithm>

#include "app/editor.h"
#include "samples/message_area_samples.h"
#include "samples/window_samples.h"

namespace qcolor {
namespace {

void DrawNewFilesFlag(Editor& editor) {
  DrawFlagSample(editor, "NEW FILES LISTING", editor.scheme[ColorSlot::NewFilesFlagAttr]);
}

void DrawNewBulletinsFlag(Editor& editor) {
  DrawFlagSample(editor, "NEW BULLETINS", editor.scheme[ColorSlot::NewBulletinsFlagAttr]);
}

enum class SampleAction : uint8_t { kClear, kOpenAndDraw, kDraw };

struct SampleKeys {
  uint16_t first, last;
  SampleAction action;
  void (*draw)(Editor&);
};

// The item keys of the menu and what highlighting them does to the sample area.
constexpr SampleKeys kSampleKeys[] = {
    {1, 2, SampleAction::kClear, nullptr},
    {6, 6, SampleAction::kClear, nullptr},
    {86, 88, SampleAction::kClear, nullptr},
    {15, 15, SampleAction::kOpenAndDraw, DrawPickListSample},
    {16, 21, SampleAction::kDraw, DrawPickListSample},
    {90, 90, SampleAction::kDraw, DrawPickListSample},
    {22, 22, SampleAction::kOpenAndDraw, DrawMsgListSample},
    {23, 37, SampleAction::kDraw, DrawMsgListSample},
    {38, 38, SampleAction::kOpenAndDraw, DrawReaderSample},
    {40, 55, SampleAction::kDraw, DrawReaderSample},
    {91, 91, SampleAction::kDraw, DrawReaderSample},
    {56, 56, SampleAction::kOpenAndDraw, DrawDialogSample},
    {57, 65, SampleAction::kDraw, DrawDialogSample},
    {66, 66, SampleAction::kOpenAndDraw, DrawEditorSample},
    {67, 72, SampleAction::kDraw, DrawEditorSample},
    {73, 73, SampleAction::kOpenAndDraw, DrawMsgBoxSample},
    {74, 76, SampleAction::kDraw, DrawMsgBoxSample},
    {77, 77, SampleAction::kOpenAndDraw, DrawHelpSample},
    {78, 85, SampleAction::kDraw, DrawHelpSample},
    {92, 92, SampleAction::kOpenAndDraw, DrawViewerSample},
    {93, 96, SampleAction::kDraw, DrawViewerSample},
    {97, 97, SampleAction::kOpenAndDraw, DrawNewFilesFlag},
    {98, 98, SampleAction::kOpenAndDraw, DrawNewBulletinsFlag},
};

// Gives the saved background back to the screen and lets it go.
void ClearSample(Editor& editor) {
  HeapBlock& saved = editor.samples.saved_background;
  if (!saved) return;
  editor.platform.screen.RestoreRect(kSampleArea, saved.data());
  saved.Release();
}

// Saves the sample area afresh; false, with nothing saved, when the heap cannot hold it.
bool OpenSample(Editor& editor) {
  ClearSample(editor);
  Platform& platform = editor.platform;
  if (platform.heap.LargestFreeBlock() < kSampleBackgroundBytes) return false;
  HeapBlock saved = HeapBlock::Allocate(platform.heap, kSampleBackgroundBytes);
  if (!saved) return false;
  platform.screen.SaveRect(kSampleArea, saved.data());
  editor.samples.saved_background = std::move(saved);
  return true;
}

}  // namespace

void ShowSample(Editor& editor, uint32_t item_key) {
  const auto key = static_cast<uint16_t>(item_key & 0xFFFF);
  const auto* row =
      std::find_if(std::begin(kSampleKeys), std::end(kSampleKeys),
                   [key](const SampleKeys& k) { return key >= k.first && key <= k.last; });
  if (row == std::end(kSampleKeys)) return;
  switch (row->action) {
    case SampleAction::kClear:
      ClearSample(editor);
      break;
    case SampleAction::kOpenAndDraw:
      if (OpenSample(editor)) row->draw(editor);
      break;
    case SampleAction::kDraw:
      row->draw(editor);
      break;
  }
}

}  // namespace qcolor
