// The command numbers of the pick key table: what a key pressed in a pick list asks for.
#pragma once

#include <cstdint>

namespace qcolor {

enum PickCommandCode : uint8_t {
  PickNone = 0,
  PickChar = 1,
  PickUp = 2,
  PickDown = 3,
  PickPageUp = 4,
  PickPageDown = 5,
  PickLeft = 6,
  PickRight = 7,
  PickQuit = 8,
  PickSelect = 9,
  PickHelp = 10,
  PickHome = 11,
  PickEnd = 12,
  PickMouse = 13,
  PickFirstExit = 14,  // 14..22 are exit commands a caller binds with AddPickCommand
  PickLastExit = 22,
};

}  // namespace qcolor
