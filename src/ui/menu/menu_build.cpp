// Building a menu tree, the geometry of its boxes, and the operations on a built menu that
// draw nothing.
#include <algorithm>
#include <utility>

#include "ui/menu/menu_system.h"

namespace qcolor {
namespace {

// Box arithmetic is done on bytes, as the library stores it.
uint8_t Byte(int value) {
  // Only the low eight bits are kept, so 260 becomes 4 and -1 becomes 255.
  return static_cast<uint8_t>(value);
}

// Frees a box, its items and every box below them.  The records are taken back into owners
// that give them to the heap as they go.
void FreeTree(Heap& heap, Submenu* box) {
  if (box == nullptr) return;
  // This owner lives until the function returns, so the box is freed after the loop has finished
  // with its items.
  const HeapPtr<Submenu> owned_box(box, HeapDeleter<Submenu>{&heap});
  for (MenuItem* item = box->first_item; item != nullptr;) {
    const HeapPtr<MenuItem> owned_item(item, HeapDeleter<MenuItem>{&heap});
    FreeTree(heap, item->child);
    // The link must be read before the loop body ends, because owned_item frees the record there.
    item = item->next;
  }
}

// Moves the corner outwards only, then fits it to the screen. In a framed vertical box at column
// 10, row 5, an item at position 3 with 4 letters needs bottom 5 + 2 - 1 + 3 = 9 and right 10 + 4
// - 1 + 4 = 17: frame, blank, text in 12 to 15, blank, frame.
void GrowForItem(Submenu& box, const MenuItem& item, const Screen& screen) {
  const int b = box.BorderWidth();
  const int length = static_cast<int>(item.text.size());
  if (box.Vertical()) {
    box.bottom = std::max(box.bottom, Byte(box.top + 2 * b - 1 + item.position));
    box.right = std::max(box.right, Byte(box.left + 4 * b - 1 + length));
  } else {
    // For a framed bar at column 1, a 4-letter item at position 5 fills columns 6 to 9, and right
    // becomes 1 + 3 - 2 + 5 + 4 = 11, leaving one blank before the frame.
    box.right = std::max(box.right, Byte(box.left + 3 * b - 2 + item.position + length));
  }
  FitToScreen(box, screen);
}

// Visits a box before the boxes below it, and reads its item list after the visit, so the visitor
// must leave the box and its items in place.
template <typename Visit>
void ForEachBox(Submenu* box, const Visit& visit) {
  if (box == nullptr) return;
  visit(*box);
  for (MenuItem* item = box->first_item; item != nullptr; item = item->next)
    ForEachBox(item->child, visit);
}

ExitKeySet ExitKeysOf(std::string_view codes) {
  ExitKeySet exits;
  // The cast keeps codes above 127 from turning negative where char is signed.
  for (const char c : codes) exits.Add(static_cast<uint8_t>(c));
  return exits;
}

// A window options record sets the options of the box being built.
uint8_t SetBoxOptions(Menu& menu, const menulib::WindowOptionsRecord& options) {
  // The box on top of the open stack is the one being built; after an EndSubmenu that is the
  // parent again.
  Submenu* box = menu.current;
  if (box == nullptr) return menulib::BadRecord;
  box->core.explode = options.explode != 0;
  // Later items make GrowForItem fit the box again, and from then on the shadow's columns and rows
  // are set aside.
  box->core.shadow = options.shadow != 0;
  box->core.explode_sound = options.sound != 0;
  box->core.explode_delay = options.delay;
  return menulib::NoError;
}

}  // namespace

MenuSystem::MenuSystem(Platform& platform, WindowSystem& windows)
    : MenuKeyTable(MakeMenuKeyTable()), platform_(platform), windows_(windows) {
  InitMenuModule();
}

// Drops a pending error and the menu under construction, and goes back to keyboard input only.
// Menus already made stay with their MenuPtr owners, and bindings added to the key table are kept.
void MenuSystem::InitMenuModule() {
  MenuErrorCode = 0;
  building_ = nullptr;
  MenuHelpHook = nullptr;
  MenuKeyHook = [this] { return platform_.keyboard.ReadKey(); };
  mouse_support_ = false;
}

void MenuSystem::EnableMenuMouse() {
  // Without a mouse the key hook stays as it was and mouse_support_ is not set.
  if (!platform_.mouse.Present()) return;
  MenuKeyHook = [this] { return platform_.ReadKeyOrButton(); };
  platform_.mouse.SetEventReporting(true);
  mouse_support_ = true;
}

// Reading the code clears it. Until then NewMenu, AddSubmenu, AddMenuItem and EndSubmenu do
// nothing, so a caller can make a whole run of building calls and ask once at the end.
uint8_t MenuSystem::MenuError() {
  const uint8_t code = MenuErrorCode;
  MenuErrorCode = 0;
  return code;
}

MenuPtr MenuSystem::NewMenu(const ExitKeySet& exit_keys, MenuDisplayHook display_hook) {
  if (MenuErrorCode != 0) return nullptr;
  // The deleter carries this system, since it needs both Forget and the heap; the MenuSystem must
  // therefore outlive its menus.
  MenuPtr menu(platform_.heap.Make<Menu>().release(), MenuDeleter{this});
  if (menu == nullptr) {
    SetError(menulib::OutOfMemory);
    return nullptr;
  }
  menu->exit_keys = exit_keys;
  menu->display_hook = std::move(display_hook);
  // The adding calls take no menu argument and work on this one, so a second NewMenu turns them
  // away from the first menu.
  building_ = menu.get();
  return menu;
}

Submenu* MenuSystem::AddSubmenu(uint8_t left, uint8_t top, uint8_t help_row, uint8_t orientation,
                                const FrameChars& frame_chars, const MenuColorSet& colors,
                                std::string_view header) {
  if (MenuErrorCode != 0 || building_ == nullptr) return nullptr;
  Menu& menu = *building_;
  // Below the root a box opens from the highlighted item of the current box, which must
  // exist and not own a box already; anything else would leave the box without an owner.
  if (menu.root != nullptr) {
    const Submenu* owner = menu.current;
    if (owner == nullptr || owner->current_item == nullptr ||
        owner->current_item->child != nullptr) {
      SetError(menulib::BadRecord);
      return nullptr;
    }
  }

  Heap& heap = platform_.heap;
  HeapPtr<Submenu> made = heap.Make<Submenu>();
  // The header is copied while `made` still owns the record, so running out of memory here frees
  // the box again and leaves the tree unchanged.
  if (made && !header.empty()) made->header = HeapString::Copy(heap, header);
  if (!made || (!header.empty() && !made->header.ok())) {
    SetError(menulib::OutOfMemory);
    return nullptr;
  }
  Submenu* box = made.release();  // owned by the menu's tree from here

  const Screen& screen = platform_.screen;
  box->no_frame = frame_chars == kNoFrameChars;
  box->core.framed = !box->no_frame;
  box->left = left;
  box->top = top;
  box->help_row = help_row;
  box->orientation = orientation;
  box->frame_chars = frame_chars;
  box->colors = colors;
  const int b = box->BorderWidth();
  // An empty framed box at column 10 ends at 13: two frame columns and the two blanks beside the
  // text.
  box->right = Byte(left + 4 * b - 1);
  // A vertical box starts without item rows, a bar with its single one: framed at row 5, they end
  // at rows 6 and 7.
  box->bottom = Byte(box->Vertical() ? top + 2 * b - 1 : top + 2 * b);
  box->core.frame_attr = screen.MapAttribute(colors[MenuFrameColor]);
  box->core.body_attr = screen.MapAttribute(colors[MenuBodyColor]);
  box->core.header_attr = screen.MapAttribute(colors[MenuHeaderColor]);
  box->core.shadow_attr = screen.MapAttribute(colors[MenuShadowColor]);
  box->core.explode = false;
  box->core.shadow = false;
  box->core.explode_sound = false;
  box->core.explode_delay = 15;
  box->core.shadow_kind = 1;
  FitToScreen(*box, screen);

  // This must come before Push, which makes the new box current. The check above has made sure
  // that a current box has a highlighted item without a child.
  if (menu.current != nullptr) menu.current->current_item->child = box;
  Push(&menu, box);
  if (menu.root == nullptr) menu.root = box;
  return box;
}

MenuItem* MenuSystem::AddMenuItem(std::string_view text, uint8_t position, uint8_t hot_index,
                                  uint32_t key, std::string_view help) {
  if (MenuErrorCode != 0 || building_ == nullptr) return nullptr;
  Submenu* box = building_->current;
  if (box == nullptr) {
    SetError(menulib::BadRecord);
    return nullptr;
  }
  Heap& heap = platform_.heap;
  HeapString text_copy = HeapString::Copy(heap, text);
  HeapString help_copy = text_copy.ok() ? HeapString::Copy(heap, help) : HeapString();
  // Each allocation is tried only if the one before it succeeded, and what was obtained is given
  // back when the function returns early.
  HeapPtr<MenuItem> made = help_copy.ok() ? heap.Make<MenuItem>() : nullptr;
  if (made == nullptr) {
    SetError(menulib::OutOfMemory);
    return nullptr;
  }
  MenuItem* item = made.release();  // owned by the menu's tree from here
  item->text = std::move(text_copy);
  item->help = std::move(help_copy);
  item->position = position;
  item->hot_index = hot_index;
  item->key = key;

  // In after the current item, or as the only one.
  MenuItem* after = box->current_item;
  if (box->first_item == nullptr || after == nullptr) {
    if (box->first_item == nullptr) {
      box->first_item = box->last_item = item;
    } else {  // no current item in a list that has some: add at the end
      item->prev = box->last_item;
      box->last_item->next = item;
      box->last_item = item;
    }
  } else {
    item->prev = after;
    item->next = after->next;
    if (after->next != nullptr) after->next->prev = item;
    after->next = item;
    if (box->last_item == after) box->last_item = item;
  }
  // The new item becomes current, so the next AddMenuItem goes in behind it and an AddSubmenu
  // opens from it.
  box->current_item = item;
  GrowForItem(*box, *item, platform_.screen);
  return item;
}

void MenuSystem::EndSubmenu() {
  if (MenuErrorCode != 0 || building_ == nullptr) return;
  if (building_->current == nullptr) {
    SetError(menulib::BadRecord);
    return;
  }
  // The parent is current again with its highlighted item unchanged, so further items follow the
  // one that opened this box. Once the root is popped, nothing more can be added.
  Pop(building_);
}

void MenuSystem::Push(Menu* menu, Submenu* box) {
  box->open_below = menu->current;
  menu->current = box;
}

void MenuSystem::Pop(Menu* menu) {
  Submenu* top = menu->current;
  if (top == nullptr) return;
  menu->current = top->open_below;
  top->open_below = nullptr;
}

void MenuSystem::ResetMenuItems(Menu* menu) {
  if (MenuErrorCode != 0 || menu == nullptr) return;
  // Building leaves the last added item highlighted in each box; this moves the highlight to the
  // first, or to null in an empty box.
  ForEachBox(menu->root, [](Submenu& box) { box.current_item = box.first_item; });
}

bool MenuSystem::ChangeItemText(Menu* menu, uint32_t key, std::string_view text) {
  MenuItem* item = FindMenuItem(menu, key);
  if (item == nullptr || !item->text.ok()) return false;
  char* chars = item->text.chars();
  const size_t length = item->text.size();
  // The text is overwritten in place and keeps its length, so nothing is allocated and the box
  // still fits: over "Open", "Go" becomes "Go" and two blanks, and "Replace" becomes "Repl".
  for (size_t i = 0; i < length; ++i) chars[i] = i < text.size() ? text[i] : ' ';
  return true;
}

void MenuSystem::DisableMenuItem(Menu* menu, uint32_t key) {
  // Only the first item found with this key changes; an unknown key has no effect.
  if (MenuItem* item = FindMenuItem(menu, key)) item->selectable = false;
}

void MenuSystem::SetMenuWindowOptions(Menu* menu, bool explode, bool shadow, bool sound) {
  if (MenuErrorCode != 0 || menu == nullptr) return;
  ForEachBox(menu->root, [&](Submenu& box) {
    box.core.explode = explode;
    box.core.shadow = shadow;
    box.core.explode_sound = sound;
    box.core.shadow_kind = 1;  // the window module only knows the attribute shadow
  });
}

void MenuDeleter::operator()(Menu* menu) const {
  if (menu == nullptr) return;
  // Forget comes first, because erasing an open menu still needs its boxes.
  system->Forget(menu);
  Heap& heap = system->platform_.heap;
  FreeTree(heap, menu->root);
  HeapDeleter<Menu>{&heap}(menu);
}

void MenuSystem::Forget(Menu* menu) {
  // A box that is still open gives the screen back before it goes.
  if (menu->active || menu->current != nullptr) EraseMenu(menu, false);
  // Without this, later adding calls would reach into a freed menu.
  if (building_ == menu) building_ = nullptr;
  // The pointer refers to the hook stored inside the menu, so it must not outlast it.
  if (display_hook_ == &menu->display_hook) display_hook_ = nullptr;
}

void MenuSystem::DisposeMenu(MenuPtr& menu) {
  // With an error pending the menu stays with its owner; dropping the MenuPtr itself frees it
  // regardless.
  if (MenuErrorCode != 0 || menu == nullptr) return;
  menu.reset();
}

MenuPtr MenuSystem::LoadMenuFromLibrary(const std::string& path, std::string_view name,
                                        const MenuDisplayHook& display_hook) {
  using namespace menulib;
  if (MenuErrorCode != 0) return nullptr;
  Reader reader;
  const uint8_t opened = OpenLibraryMenu(reader, path, name);
  if (opened != NoError) {
    SetError(opened);
    return nullptr;
  }
  MenuPtr result;
  const uint8_t err = ReadMenuRecords(reader, result, display_hook);
  if (err != NoError) SetError(err);
  // Tests MenuErrorCode rather than err, since a failed building call sets the code while the
  // reading loop can still return NoError.
  if (MenuErrorCode == 0) ResetMenuItems(result.get());
  reader.Close();
  // After an error the result may hold the part built so far, so a non-null menu alone does not
  // mean success; MenuError tells.
  return result;
}

uint8_t MenuSystem::OpenLibraryMenu(menulib::Reader& reader, const std::string& path,
                                    std::string_view name) {
  using namespace menulib;
  const uint8_t err = reader.Open(path);
  if (err != NoError) return err;
  // Kept for AddSubmenuRecord, which tells by the length which colours a record supplies.
  submenu_record_length_ = SubmenuSize(reader.Version());
  const std::optional<uint32_t> offset = reader.Find(name);
  return offset ? reader.Seek(*offset) : static_cast<uint8_t>(NoSuchMenu);
}

uint8_t MenuSystem::ReadMenuRecords(menulib::Reader& reader, MenuPtr& result,
                                    const MenuDisplayHook& display_hook) {
  using namespace menulib;
  // The condition also ends the loop after a building call that failed without AddRecord returning
  // an error.
  while (MenuErrorCode == 0) {
    uint8_t type = 0;
    uint8_t err = reader.ReadType(type);
    if (err != NoError) return err;
    // Only a start of menu may begin the stream, and only once; the stream must not end
    // before a menu was made.
    if (type > RecordWindowOptions || (type == RecordStartMenu) == (result != nullptr))
      return BadRecord;
    Record r;
    if ((err = reader.ReadBody(type, r)) != NoError) return err;
    err = AddRecord(r, result, display_hook);
    if (err != NoError || type == RecordEndMenu) return err;
  }
  return NoError;
}

uint8_t MenuSystem::AddRecord(menulib::Record& r, MenuPtr& result,
                              const MenuDisplayHook& display_hook) {
  using namespace menulib;
  switch (r.type) {
    case RecordStartMenu:
      // If NewMenu fails, result is null but MenuErrorCode is set, so the loop stops before
      // another record uses it.
      result = NewMenu(ExitKeysOf(r.exit_keys), display_hook);
      return NoError;
    case RecordSubmenu:
      AddSubmenuRecord(r.submenu);
      return NoError;
    case RecordWindowOptions:
      return SetBoxOptions(*result, r.options);
    case RecordItem:
      AddMenuItem(r.item.text, r.item.position, r.item.hot_index, r.item.key, r.item.help);
      return NoError;
    case RecordEndSubmenu:
      EndSubmenu();
      return NoError;
    default:  // RecordEndMenu
      // A menu without a box could never be shown, and a choice on it would return at
      // once, for ever.
      return result->root == nullptr ? BadRecord : NoError;
  }
}

void MenuSystem::AddSubmenuRecord(menulib::SubmenuRecord& s) {
  if (submenu_record_length_ == menulib::kSubmenuSizeV1) {
    // Version 1 records get their body colour for unselectable items, which then look like normal
    // ones.
    s.colors[MenuDisabledColor] = s.colors[MenuBodyColor];
    s.colors[MenuShadowColor] = 0;
  }
  Submenu* box =
      AddSubmenu(s.left, s.top, s.help_row, s.orientation, s.frame_chars, s.colors, s.header);
  if (box == nullptr) return;
  // The stored corner replaces the computed one; items can still grow it.
  box->right = box->core.right = s.right;
  box->bottom = box->core.bottom = s.bottom;
}

}  // namespace qcolor
