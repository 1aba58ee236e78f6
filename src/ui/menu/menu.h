// Menus as trees: a Menu owns its root Submenu (one box on the screen, a vertical list or
// a horizontal bar); a box owns its items, and every MenuItem may own a child box that
// opens from it.  All records, texts and screen buffers live on the bounded heap; dropping
// the menu's owner (MenuPtr) frees the whole tree.  The links of the tree are plain
// pointers, so that a record costs the heap what it always has; the menu module makes
// every record and the MenuPtr's deleter frees them all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/heap.h"
#include "platform/heap_string.h"
#include "ui/window/window.h"

namespace qcolor {

struct Menu;
struct Submenu;
class MenuSystem;

// The owner of a menu.  Dropping it takes the menu off the screen if it is still shown,
// makes the menu module forget it and frees the tree.
struct MenuDeleter {
  MenuSystem* system = nullptr;
  void operator()(Menu* menu) const;
};
using MenuPtr = std::unique_ptr<Menu, MenuDeleter>;

// Box orientation: one item per row, or items side by side on one row.
enum MenuOrientation : uint8_t { VerticalMenu = 0, HorizontalMenu = 1 };

// Frame characters that mean "no frame".
inline constexpr FrameChars kNoFrameChars{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The eight colours of a box: 0 frame, 1 header, 2 body and normal item text, 3 highlighted
// item, 4 hot letter, 5 help row, 6 unselectable item, 7 shadow.
using MenuColorSet = std::array<uint8_t, 8>;
enum MenuColorRole : uint8_t {
  MenuFrameColor = 0,
  MenuHeaderColor,
  MenuBodyColor,
  MenuHighlightColor,
  MenuHotColor,
  MenuHelpColor,
  MenuDisabledColor,
  MenuShadowColor,
};

// Last-key codes that end a choice at once: code n is bit n mod 8 of byte n div 8.
struct ExitKeySet {
  std::array<uint8_t, 32> bits{};
  void Add(uint8_t code) {
    bits[code / 8] = static_cast<uint8_t>(bits[code / 8] | 1u << (code % 8));
  }
  bool Contains(uint8_t code) const { return (bits[code / 8] >> (code % 8) & 1u) != 0; }
};

// May replace the text of an item just before it is drawn: (shown text, item key).
using MenuDisplayHook = std::function<std::string(std::string_view, uint32_t)>;

struct MenuItem {
  uint8_t position = 0;   // row in a vertical box, column in a horizontal one, from 1
  uint8_t hot_index = 0;  // 1-based index of the hot letter in the text; 0 = none
  uint32_t key = 0;
  HeapString text;
  HeapString help;  // may be empty
  MenuItem* next = nullptr;
  MenuItem* prev = nullptr;
  Submenu* child = nullptr;  // the box this item opens
  bool selectable = true;
};

struct Submenu {
  uint8_t left = 1, top = 1;      // top-left corner, frame included
  uint8_t right = 1, bottom = 1;  // bottom-right corner, grown from the items
  uint8_t help_row = 0;           // 0 = no help row
  uint8_t orientation = VerticalMenu;
  FrameChars frame_chars = kNoFrameChars;
  MenuColorSet colors{};
  bool no_frame = true;
  HeapString header;  // not ok() when the box has none
  MenuItem* first_item = nullptr;
  MenuItem* last_item = nullptr;
  MenuItem* current_item = nullptr;  // the highlighted item
  HeapBlock saved_help_row;          // the help row as it was before the box was drawn
  WindowCore core;
  // The next submenu down the open stack (towards the root) while this one is open.  A box
  // is open at most once, so the stack is threaded through the boxes themselves and
  // pushing can never run out of memory.
  Submenu* open_below = nullptr;

  bool Vertical() const { return orientation != HorizontalMenu; }
  int BorderWidth() const { return no_frame ? 0 : 1; }
  int ShadowDepth() const { return core.shadow ? 1 : 0; }
  // The screen row of the help line on a screen of `rows` rows; 0 = none.  Menu libraries
  // place it for the 25-row screen; one on its last two rows (24, 25) keeps its distance
  // from the bottom on a taller screen, so a help line just above the status line stays
  // there on 43 and 50 rows.
  int HelpRow(int rows) const { return help_row >= 24 ? help_row + rows - 25 : help_row; }
};

struct Menu {
  Submenu* root = nullptr;
  Submenu* current = nullptr;  // top of the open stack; null when nothing is open
  MenuDisplayHook display_hook;
  ExitKeySet exit_keys;
  bool active = false;        // the menu is on the screen
  bool pending_open = false;  // open the next child the highlight reaches
};

// Where an item stands on the screen and the text it shows there, before any display hook.
struct ItemPlacement {
  int row = 0;
  int column = 0;
  int lead = 0;           // blanks before the text: a framed box's margin
  std::string_view text;  // the item's own text
  int width = 0;          // the cells shown: vertical boxes pad with blanks to the inner width
  int hot = 0;            // 1-based index of the hot letter in the text shown; 0 = none
  // The text shown, blanks included, into `out` (which keeps its room for the next item).
  void Shown(std::string& out) const;
};
ItemPlacement PlaceItem(const Submenu& box, const MenuItem& item);

// Cuts the corner back so that the box and its shadow stay on the screen, and gives the
// rectangle to the box's window part.
void FitToScreen(Submenu& box, const Screen& screen);

// The first item with this key, searching the root's items in order and each item's child
// before the next item.  Null when there is none.
MenuItem* FindMenuItem(const Menu* menu, uint32_t key);

}  // namespace qcolor
