#include "app/title_refresh.h"

#include "app/editor.h"
#include "app/editor_views.h"
#include "services/title_screen.h"

namespace qcolor {

void RefreshTitleScreen(Editor& editor) {
  Menu* menu = editor.shell.MainMenu.get();
  const auto boxes = menu ? editor.menus.CloseOpenSubmenus(menu) : std::vector<Submenu*>();
  DrawReaderTitleScreen(editor);
  if (menu) editor.menus.ReopenSubmenus(menu, boxes);
}

}  // namespace qcolor
