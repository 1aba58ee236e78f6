// The menu module: menus read from the menu library, drawn and run.
#pragma once

#include "platform/platform.h"
#include "ui/window/window_system.h"

namespace qcolor {

class MenuSystem {
 public:
  MenuSystem(Platform& platform, WindowSystem& windows) : platform_(platform), windows_(windows) {}

 private:
  [[maybe_unused]] Platform& platform_;
  [[maybe_unused]] WindowSystem& windows_;
};

}  // namespace qcolor
