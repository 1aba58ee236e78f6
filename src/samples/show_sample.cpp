#include "samples/show_sample.h"

#include <algorithm>
#include <memory>

#include "samples/draw_sample.h"
#include "scheme/menu_items.h"

namespace qcolor {
namespace {

// The pictures of the opened samples hold for the background saved now, or are forgotten.
void KeepOpenedFor(SampleState& state, const uint8_t* background) {
  if (std::equal(state.opened_over.begin(), state.opened_over.end(), background)) return;
  for (const std::unique_ptr<SamplePicture>& picture : state.opened)
    if (picture) picture->group = SampleGroup::Keep;
  std::copy_n(background, state.opened_over.size(), state.opened_over.begin());
}

// Gives the saved background back to the screen and lets it go.
void ClearSample(Screen& screen, SampleState& state) {
  HeapBlock& saved = state.saved_background;
  if (!saved) return;
  screen.RestoreRect(kSampleArea, saved.data());
  saved.Release();
}

// Saves the sample area afresh; false, with nothing saved, when the heap cannot hold it.
bool OpenSample(Platform& platform, SampleState& state) {
  if (HeapBlock& saved = state.saved_background) {
    // Giving the saved area back makes the screen hold what is saved, so saving afresh
    // would copy the same cells into a block of the same size: the block is kept.
    platform.screen.RestoreRect(kSampleArea, saved.data());
    return true;
  }
  if (platform.heap.LargestFreeBlock() < kSampleBackgroundBytes) return false;
  HeapBlock saved = HeapBlock::Allocate(platform.heap, kSampleBackgroundBytes);
  if (!saved) return false;
  platform.screen.SaveRect(kSampleArea, saved.data());
  state.saved_background = std::move(saved);
  KeepOpenedFor(state, state.saved_background.data());
  return true;
}

}  // namespace

void ShowSample(Platform& platform, SampleState& state, const SampleColors& colors,
                uint32_t item_key) {
  const MenuEntry* item = FindMenuEntry(item_key);
  if (item == nullptr || item->sample == SampleGroup::Keep) return;
  Screen& screen = platform.screen;
  SamplePicture& drawn = state.drawn;
  if (item->sample == SampleGroup::Clear) {
    drawn.group = SampleGroup::Keep;
    return ClearSample(screen, state);
  }
  if (item->opens_sample) {
    // A sample opened afresh is not remembered: the next key of its group draws it again
    // and remembers that.
    drawn.group = SampleGroup::Keep;
    std::unique_ptr<SamplePicture>& kept = state.opened[static_cast<size_t>(item->sample)];
    const SampleColorKey key = colors.Key();
    if (state.saved_background && kept && kept->group == item->sample && kept->colors == key)
      return screen.RestoreRect(kSampleArea, kept->cells.data());
    if (!OpenSample(platform, state)) return;
    DrawSample(screen, item->sample, colors);
    if (!kept) kept = std::make_unique<SamplePicture>();
    kept->group = item->sample;
    kept->colors = key;
    return screen.SaveRect(kSampleArea, kept->cells.data());
  }
  const SampleColorKey key = colors.Key();
  if (drawn.group == item->sample && drawn.colors == key &&
      screen.RectHolds(kSampleArea, drawn.cells.data()))
    return;
  DrawSample(screen, item->sample, colors);
  drawn.group = item->sample;
  drawn.colors = key;
  screen.SaveRect(kSampleArea, drawn.cells.data());
}

}  // namespace qcolor
