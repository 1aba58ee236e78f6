/*
 * Works out where boxes and items stand on the screen and looks items up by key; nothing is drawn
 * here. FitToScreen limits a box's corner and copies the result to its window core, PlaceItem
 * turns an item's position into screen cells, and Shown builds the padded text from that
 * placement.
 */
#include "ui/menu/menu.h"

#include <algorithm>

namespace qcolor {

void FitToScreen(Submenu& box, const Screen& screen) {
  const int s = box.ShadowDepth();
  // A shadow takes two columns and one row: on 80 by 25 a shadowed box ends at column 78, row 24
  // at the latest.
  if (box.right > screen.Columns() - 2 * s)
    box.right = static_cast<uint8_t>(screen.Columns() - 2 * s);
  if (box.bottom > screen.Rows() - s) box.bottom = static_cast<uint8_t>(screen.Rows() - s);
  box.core.left = box.left;
  box.core.top = box.top;
  box.core.right = box.right;
  box.core.bottom = box.bottom;
}

ItemPlacement PlaceItem(const Submenu& box, const MenuItem& item) {
  const int b = box.BorderWidth();
  ItemPlacement p;
  p.text = item.text.view();
  if (box.Vertical()) {
    p.row = box.top + b + item.position - 1;
    p.column = box.left + b;
    // A framed box shows a blank between the frame and the text; the text is padded to
    // the inner width but never cut here.
    p.lead = b;
    const int inner = box.right - box.left + 1 - 2 * b;
    // Framed from column 10 to 20, "Open" gets inner width 9 and width max(5, 9) = 9.
    p.width = std::max(b + static_cast<int>(p.text.size()), inner);
    p.hot = item.hot_index == 0 ? 0 : item.hot_index + b;
  } else {
    p.row = box.top + b;
    p.column = box.left + b + item.position - 1;
    p.width = static_cast<int>(p.text.size());
    p.hot = item.hot_index;
  }
  return p;
}

void ItemPlacement::Shown(std::string& out) const {
  out.assign(static_cast<size_t>(lead), ' ');
  out.append(text);
  out.resize(static_cast<size_t>(width), ' ');
}

namespace {

MenuItem* FindIn(Submenu* box, uint32_t key) {
  if (box == nullptr) return nullptr;
  for (MenuItem* item = box->first_item; item != nullptr; item = item->next) {
    if (item->key == key) return item;
    if (MenuItem* found = FindIn(item->child, key)) return found;
  }
  return nullptr;
}

}  // namespace

MenuItem* FindMenuItem(const Menu* menu, uint32_t key) {
  return menu == nullptr ? nullptr : FindIn(menu->root, key);
}

}  // namespace qcolor
