// The command numbers of the menu key table: what a key pressed in a menu asks for.
#pragma once

#include <cstdint>

namespace qcolor {

enum MenuCommand : uint8_t {
  kMenuNone = 0,
  kMenuCharacter = 1,
  kMenuUp = 2,
  kMenuDown = 3,
  kMenuLeft = 6,
  kMenuRight = 7,
  kMenuEscape = 8,
  kMenuSelect = 9,
  kMenuHelp = 10,
  kMenuHome = 11,
  kMenuEnd = 12,
  kMenuClick = 13,
};

}  // namespace qcolor
