// The values of a scheme in words, as clrtool's reports give them.
#pragma once

#include <cstdint>
#include <string>

#include "scheme/color_names.h"
#include "scheme/color_scheme.h"
#include "scheme/menu_items.h"

namespace qcolor::clrtool {

// "YES" or "NO", as the editor's menu shows a switch.
std::string SwitchWords(uint8_t value);
// A character code: "0xB1".
std::string CharacterCode(uint8_t value);
// "Message reader / Quoted text"; the name alone for an item of no screen.
std::string ElementTitle(const MenuEntry& item);
// A text padded with blanks to `width`, and one blank more.
std::string Padded(std::string text, size_t width);

}  // namespace qcolor::clrtool
