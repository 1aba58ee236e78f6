// Start-up and shutdown of the editor.
#include <string>

#include "app/editor.h"
#include "platform/files.h"
#include "scheme/color_file.h"
#include "scheme/scheme_apply.h"

namespace qcolor {

int RunEditor(Console& console) {
  Platform platform(console);
  Editor editor(platform);
  ShellState& shell = editor.shell;

  shell.MenuLibraryPath = ForceExtension(ProgramPath(), "LIB");
  platform.screen.ClearWindow();
  shell.ColorFileName = "KELDOR.CLR";
  shell.DefaultFileLoadResult = LoadColorFile(editor.scheme, shell.ColorFileName);
  ApplyColorScheme(editor);

  // Until the menu exists the editor shows its desktop and ends on a key.
  Screen& screen = platform.screen;
  screen.HideCursor();
  screen.FillChar(1, 1, screen.Columns(), ' ', editor.layout.title_attr);
  screen.FillChar(2, 1, (screen.Rows() - 2) * screen.Columns(), editor.layout.desktop_char,
                  editor.layout.desktop_attr);
  screen.FillChar(screen.Rows(), 1, screen.Columns(), ' ', editor.layout.status_attr);
  platform.keyboard.ReadKey();
  screen.SetTextAttr(0x07);
  screen.ClearWindow();
  return 0;
}

}  // namespace qcolor
