// The command numbers of the pick key table: what a key pressed in a pick list asks for.
#pragma once

#include <cstdint>

namespace qcolor {

enum PickCommandCode : uint8_t {
  kPickNone = 0,
  kPickChar = 1,
  kPickUp = 2,
  kPickDown = 3,
  kPickPageUp = 4,
  kPickPageDown = 5,
  kPickLeft = 6,
  kPickRight = 7,
  kPickQuit = 8,
  kPickSelect = 9,
  kPickHelp = 10,
  kPickHome = 11,
  kPickEnd = 12,
  kPickMouse = 13,
  kPickFirstExit = 14,  // 14..22 are exit commands a caller binds with AddPickCommand
  kPickLastExit = 22,
};

}  // namespace qcolor
