// Start-up and shutdown.  The modules come up in a fixed order, the menu is read from the
// program's library (see menu_library_path.h), the colour file is loaded from the current
// folder (KELDOR.CLR, or the one the command line named; the built-in colours stay when
// there is none), the hooks that tie the modules to the editor are set, and the main loop
// runs until the quit item.  Nothing is saved at the end: Quit asks first when colours
// changed.
#include <string>
#include <utility>

#include "app/editor.h"
#include "app/editor_views.h"
#include "app/main_loop.h"
#include "app/menu_library_path.h"
#include "app/scheme_apply.h"
#include "app/title_refresh.h"
#include "app/unsaved_colors.h"
#include "platform/files.h"
#include "platform/unsaved_work.h"
#include "scheme/color_file.h"
#include "scheme/menu_items.h"
#include "services/idle.h"
#include "services/message_box.h"
#include "services/title_screen.h"

namespace qcolor {
namespace {

constexpr std::string_view kMainMenuName = "100";
constexpr std::string_view kDefaultColorFile = "KELDOR.CLR";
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

// Every module waits in the idle key reader.  A form types a paste into the field that
// takes one; the menu and the lists refuse it.
void InstallKeyReader(Editor& e) {
  const auto refusing = [&e] { return ReadEditorKey(e); };
  e.menus.MenuKeyHook = refusing;
  e.pick.key_hook = refusing;
  e.entry.key_hook = [&e] { return ReadKeyIdle(e.platform, e.layout, e.idle, PasteUse::Deliver); };
}

// Loads the colour file the editor starts with; true when it is one named on the command
// line that is there but cannot be read, or is no colour file (a text file named by
// mistake), which is reported once the screen is drawn.  The built-in colours are used
// then, and a save over that file asks first.  A file named that is not there yet shows
// its name all the same: a save writes it.
bool LoadStartingFile(Editor& e, const std::string& color_file) {
  ShellState& shell = e.shell;
  const bool named = !color_file.empty();
  shell.ColorFileName = named ? color_file : std::string(kDefaultColorFile);
  const bool there = IdentifyFile(shell.ColorFileName).has_value();
  std::string description;
  const bool refused =
      named && there && !ReadColorFileDescription(shell.ColorFileName, description);
  // A file that is not there is not looked for again: in a big folder each look lists it.
  shell.DefaultFileLoadResult =
      refused || !there ? int16_t{-1} : LoadColorScheme(e, shell.ColorFileName);
  if (shell.DefaultFileLoadResult != 0) PutSchemeInForce(e);
  return named && there && shell.DefaultFileLoadResult != 0;
}

// Takes the menu off the screen and frees it; the screen is cleared.  When the menu ran out
// of memory the user is told first, once the menu's memory is free for the message box.
void ShutDown(Editor& e, bool out_of_memory) {
  MenuPtr& menu = e.shell.MainMenu;
  e.menus.EraseMenu(menu.get(), false);
  e.menus.DisposeMenu(menu);
  if (out_of_memory) {
    ShowMessage(e, kOutOfMemoryMessage, kLongMessageTimeoutMs);
    e.shell.exit_message = kOutOfMemoryMessage;
  }
  e.platform.screen.ClearWindow();
}

}  // namespace

int RunEditor(Console& console, const EditorStart& start, std::string& exit_message) {
  Platform platform(console);
  Editor editor(platform);
  // Colours not saved are kept ready for a hang-up; the user's Quit drops them.
  editor.shell.on_unsaved = [](const ColorScheme* unsaved) {
    if (unsaved != nullptr)
      KeepForRescue(unsaved->bytes());
    else
      DropRescue();
  };
  const int code = RunEditor(editor, start.program_path, start.color_file);
  exit_message = editor.shell.exit_message;
  return code;
}

int RunEditor(Editor& e, const std::string& program_path, const std::string& color_file) {
  Platform& platform = e.platform;
  ShellState& shell = e.shell;

  DetectMultitasker(e.idle);
  e.menus.InitMenuModule();

  // The library keeps the program's own name with the extension LIB.  Paths keep their
  // full length: a program deep in a folder tree must still find its library.
  shell.MenuLibraryPath = FindMenuLibrary(program_path);
  if (LoadMainMenu(e) != 0) {
    const std::string message = "Error Loading Menu Library " + shell.MenuLibraryPath;
    ShowMessage(e, message, kLongMessageTimeoutMs);
    shell.exit_message = HostPath(message);
    return 1;
  }

  platform.screen.ClearWindow();
  const bool unreadable = LoadStartingFile(e, color_file);
  e.windows.SetBorderChars(0xB3, 0xC4, 0xD9, 0xBF, 0xC0, 0xDA);
  e.menus.DisableMenuItem(shell.MainMenu.get(), KeyValue(ItemKey::Separator));
  EnableMouse(e);
  InstallKeyReader(e);
  e.layout.help_text.clear();
  DrawTitleScreen(platform.screen, e.layout, kEditorBanner, true);
  if (shell.DefaultFileLoadResult == 0 || !color_file.empty()) ShowColorFileName(e);
  if (unreadable)
    ShowMessage(e, "Error Reading Color File " + shell.ColorFileName, kMessageTimeoutMs);
  TellOfRescuedColors(e);
  shell.QuitRequested = false;
  e.menus.MenuHighlightHook = [&e](uint32_t key) { ShowEditorSample(e, key); };

  const bool quit = RunMainLoop(e);
  if (quit && shell.on_unsaved) shell.on_unsaved(nullptr);  // the user chose to drop them
  ShutDown(e, !quit);
  return quit ? 0 : 1;
}

}  // namespace qcolor
