// The selection loop: keys become menu commands through the menu key table, commands
// become moves of the highlight, boxes that open and close, and in the end a chosen item.
#include "platform/cp437.h"
#include "ui/menu/menu_system.h"

namespace qcolor {
namespace {

uint32_t KeyOf(const MenuItem* item) {
  return item == nullptr ? 0 : item->key;
}

// The first item of a box whose place on the screen covers a cell.
MenuItem* HitTest(const Submenu& box, int column, int row) {
  for (MenuItem* item = box.first_item; item != nullptr; item = item->next) {
    const ItemPlacement p = PlaceItem(box, *item);
    if (p.row == row && column >= p.column && column < p.column + p.width) return item;
  }
  return nullptr;
}

MenuItem* Following(const Submenu& box, const MenuItem* item, bool forwards) {
  if (forwards) return item->next != nullptr ? item->next : box.first_item;
  return item->prev != nullptr ? item->prev : box.last_item;
}

}  // namespace

uint8_t LastKeyCode(uint16_t key_word) {
  const auto ch = static_cast<uint8_t>(key_word & 0xFF);
  return ch != 0 ? ch : static_cast<uint8_t>(key_word >> 8 | 0x80);
}

void MenuSystem::CallHighlight(const MenuItem* item) {
  if (item != nullptr && MenuHighlightHook) MenuHighlightHook(item->key);
}

void MenuSystem::MoveHighlight(Submenu* box, MenuItem* from, MenuItem* to) {
  box->current_item = to;
  if (from != nullptr && from != to) DrawMenuItem(box, from);
  DrawMenuItem(box, to);
  CallHighlight(to);
}

void MenuSystem::OpenChild(Menu* menu, Submenu* child) {
  Push(menu, child);
  DrawSubmenu(child);
  if (MenuErrorCode == 0) CallHighlight(child->current_item);
}

void MenuSystem::ApplyPendingRule(Menu* menu) {
  MenuItem* item = menu->current->current_item;
  if (menu->pending_open && item != nullptr && item->child != nullptr) {
    OpenChild(menu, item->child);
    menu->pending_open = false;
  }
}

// Previous or next: the nearest selectable item in that direction, wrapping round, or the
// current item itself when there is no other.
void MenuSystem::StepHighlight(Menu* menu, bool forwards, bool pending_rule) {
  Submenu* box = menu->current;
  MenuItem* from = box->current_item;
  if (from == nullptr) return;
  MenuItem* to = Following(*box, from, forwards);
  while (to != from && !to->selectable) to = Following(*box, to, forwards);
  MoveHighlight(box, from, to);
  if (pending_rule) ApplyPendingRule(menu);
}

// First or last: the first selectable item from that end, or the current item if the scan
// reaches it first.
void MenuSystem::EndHighlight(Menu* menu, bool first) {
  Submenu* box = menu->current;
  MenuItem* from = box->current_item;
  if (from == nullptr) return;
  MenuItem* to = first ? box->first_item : box->last_item;
  while (to != from && !to->selectable) to = first ? to->next : to->prev;
  MoveHighlight(box, from, to);
  ApplyPendingRule(menu);
}

// Sideways out of a pull-down: close it, move along its parent and open what is there.
void MenuSystem::CloseAndStep(Menu* menu, bool forwards) {
  EraseSubmenu(menu->current);
  Pop(menu);
  StepHighlight(menu, forwards, false);
  MenuItem* item = menu->current->current_item;
  if (item != nullptr && item->child != nullptr) {
    OpenChild(menu, item->child);
  } else if (MenuAutoOpen) {
    menu->pending_open = true;
  }
}

bool MenuSystem::Select(Menu* menu, uint32_t& key) {
  MenuItem* item = menu->current->current_item;
  // An item that cannot be chosen stays unchosen, even when nothing else in its box can
  // take the highlight from it.
  if (item == nullptr || !item->selectable) return false;
  if (item->child != nullptr) {
    OpenChild(menu, item->child);
    return false;
  }
  key = item->key;
  return true;
}

bool MenuSystem::Escape(Menu* menu, uint32_t& key) {
  menu->pending_open = false;
  Submenu* box = menu->current;
  if (box == menu->root || box->open_below == nullptr) {
    key = KeyOf(box->current_item);
    return true;
  }
  EraseSubmenu(box);
  Pop(menu);
  DrawMenuItem(menu->current, menu->current->current_item);
  CallHighlight(menu->current->current_item);
  return false;
}

bool MenuSystem::HotLetter(Menu* menu, uint8_t& last_key, uint32_t& key) {
  if (last_key < 32 || last_key > 127) return false;
  const uint8_t wanted = cp437::UpperCase(last_key);
  last_key = 13;
  Submenu* box = menu->current;
  for (MenuItem* item = box->first_item; item != nullptr; item = item->next) {
    if (!item->selectable || item->hot_index == 0 || item->hot_index > item->text.size()) continue;
    const auto letter = static_cast<uint8_t>(item->text.view()[item->hot_index - 1]);
    if (cp437::UpperCase(letter) != wanted) continue;
    MoveHighlight(box, box->current_item, item);
    return Select(menu, key);
  }
  return false;
}

bool MenuSystem::MouseClick(Menu* menu, uint8_t& last_key, uint32_t& key) {
  const int column = platform_.mouse.LastEventColumn();
  const int row = platform_.mouse.LastEventRow();
  Submenu* box = menu->current;
  if (MenuItem* hit = HitTest(*box, column, row)) {
    if (!hit->selectable) return false;
    const bool was_current = hit == box->current_item;
    if (!was_current) MoveHighlight(box, box->current_item, hit);
    if (!was_current && !MenuClickSelects) return false;
    last_key = 13;
    return Select(menu, key);
  }

  // A click on another item of the parent box closes this one and moves there.
  Submenu* parent = box->open_below;
  if (parent == nullptr) return false;
  MenuItem* hit = HitTest(*parent, column, row);
  if (hit == nullptr || !hit->selectable || hit->child == box) return false;
  EraseSubmenu(box);
  Pop(menu);
  MoveHighlight(parent, parent->current_item, hit);
  if (MenuClickSelects && hit->child != nullptr) Select(menu, key);
  menu->pending_open = false;
  return false;
}

bool MenuSystem::Perform(Menu* menu, uint8_t command, uint8_t& last_key, uint32_t& key) {
  Submenu* box = menu->current;
  const Submenu* parent = box->open_below;
  const MenuItem* item = box->current_item;
  const bool has_child = item != nullptr && item->child != nullptr;
  const bool vertical = box->Vertical();

  switch (command) {
    case MenuUp:
    case MenuDown: {
      const bool forwards = command == MenuDown;
      if (vertical) {
        StepHighlight(menu, forwards, true);
      } else if (has_child) {
        return Select(menu, key);
      } else if (parent != nullptr && parent->Vertical()) {
        CloseAndStep(menu, forwards);
      }
      return false;
    }
    case MenuLeft:
    case MenuRight: {
      const bool forwards = command == MenuRight;
      if (!vertical) {
        StepHighlight(menu, forwards, true);
      } else if (parent != nullptr && !parent->Vertical()) {
        CloseAndStep(menu, forwards);
      } else if (has_child) {
        return Select(menu, key);
      }
      return false;
    }
    case MenuEscape:
      return Escape(menu, key);
    case MenuSelect:
      return Select(menu, key);
    case MenuHelp:
      if (MenuHelpHook) MenuHelpHook(3, menu, static_cast<uint16_t>(KeyOf(item) & 0xFFFF));
      return false;
    case MenuHome:
    case MenuEnd:
      EndHighlight(menu, command == MenuHome);
      return false;
    case MenuClick:
      return MouseClick(menu, last_key, key);
    case MenuNone:
    case MenuCharacter:
      return false;
    default:  // a command the menu does not know ends the choice where it stands
      key = KeyOf(item);
      return true;
  }
}

void MenuSystem::ShowMenu(Menu* menu) {
  if (menu->active && menu->current != nullptr) {
    // The boxes are still on the screen: only the highlight is drawn again.
    DrawMenuItem(menu->current, menu->current->current_item);
    CallHighlight(menu->current->current_item);
    return;
  }
  while (menu->current != nullptr) Pop(menu);
  Push(menu, menu->root);
  DrawSubmenu(menu->root);
  if (MenuErrorCode == 0) CallHighlight(menu->root->current_item);
  menu->active = true;
}

uint32_t MenuSystem::ReadUntilChosen(Menu* menu, uint8_t& last_key) {
  const KeyReader read_key = [this] {
    return MenuKeyHook ? MenuKeyHook() : platform_.keyboard.ReadKey();
  };
  uint32_t key = 0;
  for (;;) {
    if (MenuErrorCode != 0) {
      last_key = 0;
      return 0;
    }
    uint16_t word = 0;
    const uint8_t command = GetKeyCommand(MenuKeyTable, read_key, word);
    last_key = LastKeyCode(word);
    bool done = false;
    if (menu->exit_keys.Contains(last_key)) {
      key = KeyOf(menu->current->current_item);
      done = true;
    } else if (command == MenuCharacter) {
      done = HotLetter(menu, last_key, key);
    } else {
      done = Perform(menu, command, last_key, key);
    }
    if (done && MenuErrorCode == 0) return key;
  }
}

uint32_t MenuSystem::MenuChoice(Menu* menu, uint8_t& last_key) {
  last_key = 0;
  if (MenuErrorCode != 0 || menu == nullptr || menu->root == nullptr) return 0;
  Screen& screen = platform_.screen;
  Mouse& mouse = platform_.mouse;

  const CursorShape shape = screen.GetCursorShape();
  const int cursor_column = screen.CursorColumn(), cursor_row = screen.CursorRow();
  if (MenuHideCursor) screen.HideCursor();
  bool pointer_was_shown = false, chord_was_on = false;
  if (mouse_support_) {
    pointer_was_shown = mouse.Shown();
    chord_was_on = mouse.ReleaseOption();
    mouse.SetReleaseOption(true);  // both buttons then give their own key word
    mouse.Show();
  }
  display_hook_ = &menu->display_hook;
  ShowMenu(menu);
  const uint32_t key = ReadUntilChosen(menu, last_key);

  if (mouse_support_) {
    if (!pointer_was_shown) mouse.Hide();
    mouse.SetReleaseOption(chord_was_on);
  }
  screen.SetCursorShape(shape);
  screen.GotoXY(cursor_column, cursor_row);
  return key;
}

}  // namespace qcolor
