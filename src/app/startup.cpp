// Start-up and shutdown.  The modules come up in a fixed order, the menu is read from the
// program's library (see menu_library_path.h), KELDOR.CLR is loaded from the current folder (the
// built-in colours stay when it is missing), the hooks that tie the modules to the editor are set,
// and the main loop runs until the quit item.  Nothing is saved at the end.
#include <string>
#include <utility>

#include "app/editor.h"
#include "app/editor_views.h"
#include "app/main_loop.h"
#include "app/menu_library_path.h"
#include "app/scheme_apply.h"
#include "platform/files.h"
#include "scheme/color_file.h"
#include "scheme/menu_items.h"
#include "services/idle.h"
#include "services/message_box.h"
#include "services/title_screen.h"
#include "ui/menu/menu_colors.h"

namespace qcolor {
namespace {

constexpr std::string_view kMainMenuName = "100";
constexpr std::string_view kDefaultColorFile = "KELDOR.CLR";
constexpr int32_t kLibraryErrorTimeout = 20000;
constexpr std::string_view kOutOfMemoryMessage =
    "Not enough memory to show the menu - the editor ends";

// Reads the menu from the library.  The result is the menu module's error code; a menu
// that failed half-way is disposed of.
uint8_t LoadMainMenu(Editor& e) {
  MenuSystem& menus = e.menus;
  MenuPtr menu = menus.LoadMenuFromLibrary(e.shell.MenuLibraryPath, kMainMenuName, nullptr);
  const uint8_t code = menus.MenuError();
  if (code != 0) return code;  // the half-built menu goes with its owner
  e.shell.MainMenu = std::move(menu);
  return 0;
}

void EnableMouse(Editor& e) {
  Mouse& mouse = e.platform.mouse;
  if (!mouse.Present()) return;
  mouse.SetTextCursor(0x0000, 0x1F04);  // a diamond, white on blue
  mouse.SetReleaseOption(true);         // both buttons together give their own key word
  mouse.SetEventReporting(true);
  e.pick.EnablePickMouse();
  e.menus.EnableMenuMouse();
  e.entry.mouse_enabled = true;
  mouse.MoveTo(1, 1);
}

void InstallKeyReader(Editor& e) {
  auto reader = [&e] { return ReadKeyIdle(e); };
  e.menus.MenuKeyHook = reader;
  e.pick.key_hook = reader;
  e.entry.key_hook = reader;
}

// Takes the menu off the screen and frees it; the screen is cleared.  When the menu ran out
// of memory the user is told first, once the menu's memory is free for the message box.
void ShutDown(Editor& e, bool out_of_memory) {
  MenuPtr& menu = e.shell.MainMenu;
  e.menus.EraseMenu(menu.get(), false);
  e.menus.DisposeMenu(menu);
  if (out_of_memory) {
    MessageBox(e, kOutOfMemoryMessage, kLibraryErrorTimeout);
    e.shell.exit_message = kOutOfMemoryMessage;
  }
  e.platform.screen.ClearWindow();
}

}  // namespace

int RunEditor(Console& console, std::string& exit_message) {
  Platform platform(console);
  Editor editor(platform);
  const int code = RunEditor(editor, ProgramPath());
  exit_message = editor.shell.exit_message;
  return code;
}

int RunEditor(Editor& e, const std::string& program_path) {
  Platform& platform = e.platform;
  ShellState& shell = e.shell;

  DetectMultitasker(e);
  e.menus.InitMenuModule();

  // The library keeps the program's own name with the extension LIB.  Paths keep their
  // full length: a program deep in a folder tree must still find its library.
  shell.MenuLibraryPath = FindMenuLibrary(program_path);
  if (LoadMainMenu(e) != 0) {
    const std::string message = "Error Loading Menu Library " + shell.MenuLibraryPath;
    MessageBox(e, message, kLibraryErrorTimeout);
    shell.exit_message = HostPath(message);
    return 1;
  }

  platform.screen.ClearWindow();
  shell.ColorFileName = std::string(kDefaultColorFile);
  shell.DefaultFileLoadResult = LoadColorFile(e.scheme, shell.ColorFileName);
  if (shell.DefaultFileLoadResult == 0) shell.color_file_id = IdentifyFile(shell.ColorFileName);
  e.windows.SetBorderChars(0xB3, 0xC4, 0xD9, 0xBF, 0xC0, 0xDA);
  e.menus.DisableMenuItem(shell.MainMenu.get(), KeyValue(ItemKey::Separator));
  EnableMouse(e);
  InstallKeyReader(e);
  e.layout.help_text.clear();
  ApplyColorScheme(e);
  DrawTitleScreen(e, kEditorBanner, true);
  if (shell.DefaultFileLoadResult == 0) DrawFileNameField(e);
  ApplyMenuColors(shell.MainMenu->root, e.live.MenuColors, platform.screen);
  shell.QuitRequested = false;
  e.menus.MenuHighlightHook = [&e](uint32_t key) { ShowEditorSample(e, key); };

  const bool quit = RunMainLoop(e);
  ShutDown(e, !quit);
  return quit ? 0 : 1;
}

}  // namespace qcolor
