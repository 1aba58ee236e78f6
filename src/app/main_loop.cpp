#include "app/main_loop.h"

#include "app/commands.h"
#include "app/editor.h"

namespace qcolor {

bool RunMainLoop(Editor& e) {
  ShellState& shell = e.shell;
  while (!shell.QuitRequested) {
    shell.ChosenItemKey = e.menus.MenuChoice(shell.MainMenu.get(), shell.LastMenuKey);
    if (e.menus.MenuErrorCode != 0) {
      // The menu could not open a box: every further choice would fail at once, so the
      // editor ends instead of asking for ever.  The caller tells the user.
      e.menus.MenuError();
      return false;
    }
    // Esc in the outermost box ends a choice with the highlighted item; it runs nothing.
    if (shell.LastMenuKey == 27) shell.ChosenItemKey = 0;
    RunCommand(e, shell.ChosenItemKey);
  }
  return true;
}

}  // namespace qcolor
