// The command numbers of the menu key table: what a key pressed in a menu asks for.
#pragma once

#include <cstdint>

namespace qcolor {

enum MenuCommand : uint8_t {
  MenuNone = 0,
  MenuCharacter = 1,
  MenuUp = 2,
  MenuDown = 3,
  MenuLeft = 6,
  MenuRight = 7,
  MenuEscape = 8,
  MenuSelect = 9,
  MenuHelp = 10,
  MenuHome = 11,
  MenuEnd = 12,
  MenuClick = 13,
};

}  // namespace qcolor
