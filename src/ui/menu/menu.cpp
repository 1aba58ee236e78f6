#include "ui/menu/menu.h"

namespace qcolor {

void FitToScreen(Submenu& box, const Screen& screen) {
  const int s = box.ShadowDepth();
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
  if (box.Vertical()) {
    p.row = box.top + b + item.position - 1;
    p.column = box.left + b;
    // A framed box shows a blank between the frame and the text; the text is padded to
    // the inner width but never cut here.
    p.shown.assign(static_cast<size_t>(b), ' ');
    p.shown.append(item.text.view());
    const int inner = box.right - box.left + 1 - 2 * b;
    if (static_cast<int>(p.shown.size()) < inner) p.shown.resize(static_cast<size_t>(inner), ' ');
    p.hot = item.hot_index == 0 ? 0 : item.hot_index + b;
  } else {
    p.row = box.top + b;
    p.column = box.left + b + item.position - 1;
    p.shown = item.text.str();
    p.hot = item.hot_index;
  }
  return p;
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
