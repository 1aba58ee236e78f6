#include "menu_geometry.h"

#include <algorithm>

namespace qcolor::menuc {
namespace {

int BorderWidth(const SourceBox& box) {
  return box.frame_chars == kNoFrameChars ? 0 : 1;
}

}  // namespace

Corner CornerForItems(const SourceBox& box) {
  const int b = BorderWidth(box);
  const bool vertical = box.orientation != HorizontalMenu;
  Corner c{box.left + 4 * b - 1, vertical ? box.top + 2 * b - 1 : box.top + 2 * b};
  for (const SourceItem& item : box.items) {
    const int length = static_cast<int>(item.text.size());
    if (vertical) {
      c.bottom = std::max(c.bottom, box.top + 2 * b - 1 + item.position);
      c.right = std::max(c.right, box.left + 4 * b - 1 + length);
    } else {
      c.right = std::max(c.right, box.left + 3 * b - 2 + item.position + length);
    }
  }
  return c;
}

int NextPosition(const SourceBox& box) {
  if (box.orientation != HorizontalMenu)
    return box.items.empty() ? 1 : box.items.back().position + 1;
  if (box.items.empty()) return 1 + BorderWidth(box);
  const SourceItem& last = box.items.back();
  return last.position + static_cast<int>(last.text.size()) + 2;
}

}  // namespace qcolor::menuc
