/*
 * Recolours a menu tree by recursion, one call for each item's child box.
 */
#include "ui/menu/menu_colors.h"

namespace qcolor {

void ApplyMenuColors(Submenu* box, const MenuColorSet& colors, const Screen& screen) {
  // An item that opens no box passes its null child here, which ends that branch.
  if (box == nullptr) return;
  box->colors = colors;
  box->core.frame_attr = screen.MapAttribute(colors[MenuFrameColor]);
  box->core.body_attr = screen.MapAttribute(colors[MenuBodyColor]);
  box->core.header_attr = screen.MapAttribute(colors[MenuHeaderColor]);
  box->core.shadow_attr = screen.MapAttribute(colors[MenuShadowColor]);
  for (MenuItem* item = box->first_item; item != nullptr; item = item->next)
    ApplyMenuColors(item->child, colors, screen);
}

}  // namespace qcolor
