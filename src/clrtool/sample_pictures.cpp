#include "clrtool/sample_pictures.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "samples/draw_sample.h"
#include "samples/sample_state.h"

namespace qcolor::clrtool {
namespace {

constexpr int kColumnsOfTiles = 3;
constexpr int kMargin = 1;  // blank cells around the gallery
constexpr int kGap = 2;     // blank columns between two tiles of a row
constexpr uint8_t kCaptionAttr = 0x07;

bool ShowsASample(SampleGroup group) {
  return group != SampleGroup::Keep && group != SampleGroup::Clear;
}

void FillRect(Screen& screen, const Rect& r, Cell cell) {
  for (int row = r.top; row <= r.bottom; ++row)
    screen.FillChar(row, r.left, r.Width(), cell.ch, cell.attr);
}

// The rows of the sample area that a sample paints, found by drawing it over two different
// grounds; none when it paints nothing.
std::optional<std::pair<int, int>> PaintedRows(SampleGroup group, const SampleColors& colors) {
  Screen a, b;
  FillRect(a, kSampleArea, Cell{' ', 0x00});
  FillRect(b, kSampleArea, Cell{'x', 0x11});
  DrawSample(a, group, colors);
  DrawSample(b, group, colors);
  std::optional<std::pair<int, int>> rows;
  for (int row = kSampleArea.top; row <= kSampleArea.bottom; ++row)
    for (int col = kSampleArea.left; col <= kSampleArea.right; ++col)
      if (a.At(row, col) == b.At(row, col)) {
        if (!rows) rows = {row, row};
        rows->second = row;
      }
  return rows;
}

// Copies the cells of `from` to the target with its top left corner at (left, top); what
// falls outside the target is left out.
void CopyCells(const Screen& source, const Rect& from, Screen& target, int left, int top) {
  for (int row = from.top; row <= from.bottom; ++row)
    for (int col = from.left; col <= from.right; ++col) {
      const int r = top + row - from.top, c = left + col - from.left;
      if (r >= 1 && r <= target.Rows() && c >= 1 && c <= target.Columns())
        target.Set(r, c, source.At(row, col));
    }
}

}  // namespace

std::vector<ScreenSamples> ScreensWithSamples() {
  std::vector<ScreenSamples> screens;
  for (const ReaderScreen& screen : ReaderScreens()) {
    ScreenSamples entry{&screen, {}};
    for (const MenuEntry& item : MenuEntries()) {
      if (item.screen == nullptr || item.screen->id != screen.id || !ShowsASample(item.sample))
        continue;
      if (std::find(entry.samples.begin(), entry.samples.end(), item.sample) == entry.samples.end())
        entry.samples.push_back(item.sample);
    }
    if (!entry.samples.empty()) screens.push_back(std::move(entry));
  }
  return screens;
}

const ScreenSamples* FindScreenSamples(std::string_view name) {
  static const std::vector<ScreenSamples> kScreens = ScreensWithSamples();
  const std::string wanted = cp437::UpperCase(std::string(name));
  for (const ScreenSamples& screen : kScreens)
    if (cp437::UpperCase(std::string(screen.screen->id)) == wanted ||
        cp437::UpperCase(std::string(screen.screen->name)) == wanted)
      return &screen;
  return nullptr;
}

Screen SamplePicture(const ColorScheme& scheme, const ScreenSamples& screen) {
  const SampleColors colors(scheme);
  const Cell desktop{scheme[ColorSlot::DesktopChar], scheme[ColorSlot::DesktopAttr]};
  Screen picture(kSampleArea.Width(), kSampleArea.Height());
  FillRect(picture, Rect{1, 1, picture.Columns(), picture.Rows()}, desktop);
  int free_row = kSampleArea.top;  // the first row of the area no sample has taken yet
  for (const SampleGroup group : screen.samples) {
    const std::optional<std::pair<int, int>> rows = PaintedRows(group, colors);
    if (!rows) continue;
    Screen drawn;
    FillRect(drawn, kSampleArea, desktop);
    DrawSample(drawn, group, colors);
    // A sample keeps its place unless one before it took its rows; then it goes below.
    const int top = std::max(rows->first, free_row);
    CopyCells(drawn, Rect{kSampleArea.left, rows->first, kSampleArea.right, rows->second}, picture,
              1, top - kSampleArea.top + 1);
    free_row = top + (rows->second - rows->first) + 2;
  }
  return picture;
}

Screen GalleryPicture(const ColorScheme& scheme) {
  const std::vector<ScreenSamples> screens = ScreensWithSamples();
  const int tile_w = kSampleArea.Width(), tile_h = kSampleArea.Height() + 1;  // name above
  const int rows_of_tiles =
      (static_cast<int>(screens.size()) + kColumnsOfTiles - 1) / kColumnsOfTiles;
  Screen gallery(2 * kMargin + kColumnsOfTiles * tile_w + (kColumnsOfTiles - 1) * kGap,
                 2 * kMargin + rows_of_tiles * tile_h + (rows_of_tiles - 1));
  FillRect(gallery, Rect{1, 1, gallery.Columns(), gallery.Rows()}, Cell{' ', kCaptionAttr});
  for (size_t i = 0; i < screens.size(); ++i) {
    const int left = kMargin + 1 + static_cast<int>(i) % kColumnsOfTiles * (tile_w + kGap);
    const int top = kMargin + 1 + static_cast<int>(i) / kColumnsOfTiles * (tile_h + 1);
    const std::string_view name = screens[i].screen->name;
    for (size_t k = 0; k < name.size() && static_cast<int>(k) < tile_w; ++k)
      gallery.Set(top, left + static_cast<int>(k),
                  Cell{static_cast<uint8_t>(name[k]), kCaptionAttr});
    const Screen picture = SamplePicture(scheme, screens[i]);
    CopyCells(picture, Rect{1, 1, picture.Columns(), picture.Rows()}, gallery, left, top + 1);
  }
  return gallery;
}

}  // namespace qcolor::clrtool
