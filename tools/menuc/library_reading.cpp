#include "library_reading.h"

#include <set>
#include <vector>

#include "platform/headless_console.h"
#include "platform/platform.h"
#include "ui/menu/menu_library.h"
#include "ui/menu/menu_system.h"
#include "ui/window/window_system.h"

namespace qcolor::menuc {
namespace {

using namespace menulib;

std::string Describe(uint8_t code) {
  return "error " + std::to_string(code) + ": " + std::string(ErrorMeaning(code));
}

// Loads a menu the way the editor does, on a screen of the size it is made for; the
// loader's error code, 0 when it loads.
uint8_t LoadAsTheEditorDoes(const std::string& path, const std::string& name) {
  HeadlessConsole console;
  Platform platform(console, 64u << 20);
  WindowSystem windows(platform);
  MenuSystem menus(platform, windows);
  const MenuPtr menu = menus.LoadMenuFromLibrary(path, name);  // freed on the way out
  return menus.MenuError();
}

// The record stream of one menu, which the loader has accepted, as a tree of boxes.
uint8_t ReadStream(Reader& reader, SourceMenu& menu) {
  std::vector<SourceBox*> open;
  bool root_seen = false;
  for (;;) {
    uint8_t type = 0;
    Record r;
    if (uint8_t err = reader.ReadType(type); err != NoError) return err;
    if (uint8_t err = reader.ReadBody(type, r); err != NoError) return err;
    switch (type) {
      case RecordStartMenu:
        menu.exit_keys = r.exit_keys;
        break;
      case RecordSubmenu: {
        SourceBox* box = nullptr;
        if (!root_seen) {
          box = &menu.root;
          root_seen = true;
        } else {
          if (open.empty() || open.back()->items.empty()) return BadRecord;
          SourceItem& owner = open.back()->items.back();
          owner.child = std::make_unique<SourceBox>();
          box = owner.child.get();
        }
        const SubmenuRecord& s = r.submenu;
        box->left = s.left;
        box->top = s.top;
        box->right = s.right;
        box->bottom = s.bottom;
        box->help_row = s.help_row;
        box->orientation = s.orientation;
        box->frame_chars = s.frame_chars;
        box->colors = s.colors;
        box->header = s.header;
        open.push_back(box);
        break;
      }
      case RecordWindowOptions:
        if (open.empty()) return BadRecord;
        open.back()->options = WindowOptions{r.options.unused, r.options.explode, r.options.shadow,
                                             r.options.sound, r.options.delay};
        break;
      case RecordItem: {
        if (open.empty()) return BadRecord;
        SourceItem item;
        item.text = r.item.text;
        item.position = r.item.position;
        item.hot_index = r.item.hot_index;
        item.key = r.item.key;
        item.help = r.item.help;
        open.back()->items.push_back(std::move(item));
        break;
      }
      case RecordEndSubmenu:
        if (open.empty()) return BadRecord;
        open.pop_back();
        break;
      case RecordEndMenu:
        return NoError;
    }
  }
}

}  // namespace

bool ReadLibrarySource(const std::string& path, LibrarySource& out, std::string& notes,
                       std::string& error) {
  out = LibrarySource{};
  Reader reader;
  if (const uint8_t code = reader.Open(path); code != NoError) {
    error = Describe(code);
    return false;
  }
  out.version = reader.Version();

  std::set<std::string> names;
  for (size_t i = 0; i < kIndexEntries; ++i) {
    const IndexEntry& entry = reader.Index()[i];
    if (entry.name.empty()) continue;
    if (!names.insert(entry.name).second) {
      notes += "index entry " + std::to_string(i + 1) + " repeats the name \"" + entry.name +
               "\" and is never read\n";
      continue;
    }
    uint8_t code = LoadAsTheEditorDoes(path, entry.name);
    if (code == NoError) {
      out.menus.emplace_back();
      out.menus.back().name = entry.name;
      code = reader.Seek(entry.stream_offset);
      if (code == NoError) code = ReadStream(reader, out.menus.back());
    }
    if (code != NoError) {
      error = "menu \"" + entry.name + "\": " + Describe(code);
      return false;
    }
  }
  return true;
}

}  // namespace qcolor::menuc
