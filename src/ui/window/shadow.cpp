// The drop shadow: the row below the window from two columns in, and the two columns to
// its right.  Drawing changes only attributes, so what lies beneath stays readable.
#include "ui/window/window_system.h"

namespace qcolor {

void WindowSystem::SaveShadowArea(WindowCore& core) {
  if (!core.shadow_area || core.shadow_area.size() < core.ShadowBytes()) return;
  Screen& screen = platform_.screen;
  uint8_t* out = core.shadow_area.data();
  const Rect below{core.left + 2, core.bottom + 1, core.right + 2, core.bottom + 1};
  screen.SaveRect(below, out);
  out += Screen::RectBytes(below);
  const Rect side{core.right + 1, core.top, core.right + 2, core.bottom};
  screen.SaveRect(side, out);
}

void WindowSystem::DrawShadow(const WindowCore& core) {
  Screen& screen = platform_.screen;
  screen.ChangeAttr(core.bottom + 1, core.left + 2, core.Width(), core.shadow_attr);
  for (int row = core.top + 1; row <= core.bottom; ++row)
    screen.ChangeAttr(row, core.right + 1, 2, core.shadow_attr);
}

void WindowSystem::RestoreShadowArea(const WindowCore& core) {
  if (!core.shadow_area || core.shadow_area.size() < core.ShadowBytes()) return;
  Screen& screen = platform_.screen;
  const uint8_t* in = core.shadow_area.data();
  const Rect below{core.left + 2, core.bottom + 1, core.right + 2, core.bottom + 1};
  screen.RestoreRect(below, in);
  in += Screen::RectBytes(below);
  const Rect side{core.right + 1, core.top, core.right + 2, core.bottom};
  screen.RestoreRect(side, in);
}

}  // namespace qcolor
