// The menu module: menus read from the menu library, drawn and run.
//
// One error byte, MenuErrorCode, is sticky: the first failure sets it, and until MenuError
// reads it the loader, the building operations, ResetMenuItems, DisposeMenu,
// SetMenuWindowOptions and MenuChoice do nothing.  A caller that gets a partly built menu
// back reads MenuError first and can then dispose of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "ui/keys/key_table.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_commands.h"
#include "ui/menu/menu_library.h"
#include "ui/window/window_system.h"

namespace qcolor {

// The last-key code of a key word: its character, or for a key without one its scan code
// with bit 7 set (F1 0xBB, left mouse button 0xEF).
uint8_t LastKeyCode(uint16_t key_word);

class MenuSystem {
 public:
  MenuSystem(Platform& platform, WindowSystem& windows);
  MenuSystem(const MenuSystem&) = delete;
  MenuSystem& operator=(const MenuSystem&) = delete;

  // --- Module state.
  std::function<uint16_t()> MenuKeyHook;                   // where every key comes from
  std::function<void(uint32_t)> MenuHighlightHook;         // the highlight landed on an item
  std::function<void(int, Menu*, uint16_t)> MenuHelpHook;  // (3, menu, low word of the key)
  bool MenuHideCursor = true;
  bool MenuAutoOpen = false;
  bool MenuClickSelects = true;
  KeyTable MenuKeyTable;
  uint8_t MenuErrorCode = 0;

  // Error 0, nothing under construction, no help hook, the plain key reader, no mouse.
  void InitMenuModule();
  // With a mouse present: keys and buttons through the mouse driver's reader.
  void EnableMenuMouse();
  bool MouseSupport() const { return mouse_support_; }
  // The error code, which is cleared.
  uint8_t MenuError();

  // --- Loading and building.
  // Reads one menu from a library.  With an error set afterwards the result may be null
  // or a partly built menu, which the caller disposes of after reading MenuError.
  MenuPtr LoadMenuFromLibrary(const std::string& path, std::string_view name,
                              const MenuDisplayHook& display_hook = {});
  MenuPtr NewMenu(const ExitKeySet& exit_keys, MenuDisplayHook display_hook);
  Submenu* AddSubmenu(uint8_t left, uint8_t top, uint8_t help_row, uint8_t orientation,
                      const FrameChars& frame_chars, const MenuColorSet& colors,
                      std::string_view header);
  MenuItem* AddMenuItem(std::string_view text, uint8_t position, uint8_t hot_index, uint32_t key,
                        std::string_view help);
  void EndSubmenu();
  Menu* MenuUnderConstruction() const { return building_; }

  // --- A built menu.
  void ResetMenuItems(Menu* menu);
  // The new text takes the length of the old one: cut, or padded with blanks.
  bool ChangeItemText(Menu* menu, uint32_t key, std::string_view text);
  void DisableMenuItem(Menu* menu, uint32_t key);
  void SetMenuWindowOptions(Menu* menu, bool explode, bool shadow, bool sound);
  // Erases the menu if it is on the screen, frees everything and sets `menu` to null;
  // nothing while an error is pending.
  void DisposeMenu(MenuPtr& menu);

  // --- Display and selection.
  // Runs the menu until an item is chosen; its key, and in `last_key` the last-key code of
  // the key that ended the choice.  The menu stays on the screen.
  uint32_t MenuChoice(Menu* menu, uint8_t& last_key);
  void DrawSubmenu(Submenu* box);
  void DrawMenuItem(Submenu* box, MenuItem* item);
  void EraseSubmenu(Submenu* box);
  // Takes every open box off the screen, innermost first; with `reset` every box's
  // highlight goes back to its first item.
  void EraseMenu(Menu* menu, bool reset);
  // Closes and reopens every open box, so that new colours, texts and shadows show.
  void RedrawMenu(Menu* menu);
  // The two halves of RedrawMenu, for callers that redraw the screen under the menu: the
  // open boxes are closed innermost first and returned outermost first ...
  std::vector<Submenu*> CloseOpenSubmenus(Menu* menu);
  // ... and opened again in that order; the innermost becomes current and the highlight
  // hook is called for its highlighted item.
  void ReopenSubmenus(Menu* menu, const std::vector<Submenu*>& boxes);

 private:
  void SetError(uint8_t code) {
    if (MenuErrorCode == 0) MenuErrorCode = code;
  }
  friend struct MenuDeleter;
  // What dropping a menu's owner does before the tree is freed.
  void Forget(Menu* menu);

  // The steps of loading: finding the menu in the library, reading its records (each
  // error a menu library code) and building what each says.
  uint8_t OpenLibraryMenu(menulib::Reader& reader, const std::string& path, std::string_view name);
  uint8_t ReadMenuRecords(menulib::Reader& reader, MenuPtr& result,
                          const MenuDisplayHook& display_hook);
  uint8_t AddRecord(menulib::Record& r, MenuPtr& result, const MenuDisplayHook& display_hook);
  void AddSubmenuRecord(menulib::SubmenuRecord& s);

  // Selection actions; those that return bool say whether the choice has ended.
  void Push(Menu* menu, Submenu* box);
  void Pop(Menu* menu);
  void CallHighlight(const MenuItem* item);
  void MoveHighlight(Submenu* box, MenuItem* from, MenuItem* to);
  void OpenChild(Menu* menu, Submenu* child);
  void ApplyPendingRule(Menu* menu);
  void StepHighlight(Menu* menu, bool forwards, bool pending_rule);
  void EndHighlight(Menu* menu, bool first);
  void CloseAndStep(Menu* menu, bool forwards);
  bool Select(Menu* menu, uint32_t& key);
  bool Escape(Menu* menu, uint32_t& key);
  bool HotLetter(Menu* menu, uint8_t& last_key, uint32_t& key);
  bool MouseClick(Menu* menu, uint8_t& last_key, uint32_t& key);
  bool Perform(Menu* menu, uint8_t command, uint8_t& last_key, uint32_t& key);
  // Puts the menu on the screen, or, when its boxes are still there, only its highlight.
  void ShowMenu(Menu* menu);
  // Reads keys until one ends the choice: the chosen item's key, or 0 after an error.
  uint32_t ReadUntilChosen(Menu* menu, uint8_t& last_key);

  // The parts of drawing a box; false when there was no memory to save what it covers.
  bool SaveHelpRow(Submenu& box);
  bool DrawBoxWindow(Submenu& box);
  void DrawBoxFrame(const Submenu& box);

  // Hides the mouse pointer while drawing and shows it again afterwards.
  class PointerHidden;

  Platform& platform_;
  WindowSystem& windows_;
  bool mouse_support_ = false;
  Menu* building_ = nullptr;  // the menu the building operations add to
  size_t submenu_record_length_ = menulib::kSubmenuSizeV2;
  const MenuDisplayHook* display_hook_ = nullptr;  // of the menu being shown
  std::string item_text_;                          // the text of the item being drawn
};

}  // namespace qcolor
