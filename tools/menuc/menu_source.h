// The readable description of a menu library that the menu library compiler works on: the
// menus by name, their boxes and items, as the library stores them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/menu/menu.h"

namespace qcolor::menuc {

struct SourceBox;

struct SourceItem {
  std::string text;  // code page 437
  uint8_t position = 0;
  uint8_t hot_index = 0;
  uint32_t key = 0;
  std::string help;
  std::unique_ptr<SourceBox> child;
};

struct WindowOptions {
  uint8_t unused = 0, explode = 0, shadow = 0, sound = 0;
  uint16_t delay = 15;
};

struct SourceBox {
  uint8_t left = 1, top = 1, right = 0, bottom = 0;
  uint8_t help_row = 0;
  uint8_t orientation = VerticalMenu;
  FrameChars frame_chars{0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3};
  MenuColorSet colors{0x03, 0x0F, 0x03, 0x1E, 0x0B, 0x03, 0x07, 0x07};
  std::string header;
  std::optional<WindowOptions> options;  // written as a window options record when set
  std::vector<SourceItem> items;
};

struct SourceMenu {
  std::string name;       // upper case, 1 to 12 characters
  std::string exit_keys;  // one character per last-key code
  SourceBox root;
};

struct LibrarySource {
  int version = 2;
  std::vector<SourceMenu> menus;
};

// Frame character sets that have names in the source.
inline constexpr FrameChars kSingleFrame{0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3};
inline constexpr FrameChars kDoubleFrame{0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA};

}  // namespace qcolor::menuc
