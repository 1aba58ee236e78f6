#include "app/editor.h"

namespace qcolor {

Editor::~Editor() {
  if (shell.MainMenu == nullptr) return;
  menus.MenuError();  // a pending error would keep the menu from being freed
  menus.DisposeMenu(shell.MainMenu);
}

}  // namespace qcolor
