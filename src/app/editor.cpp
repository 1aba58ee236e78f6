#include "app/editor.h"

namespace qcolor {

Editor::~Editor() {
  // The menu goes before the menu module it is known to, whatever error is pending.
  shell.MainMenu.reset();
}

}  // namespace qcolor
