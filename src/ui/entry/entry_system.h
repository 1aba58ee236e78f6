// The entry screen module: forms of edit fields.
#pragma once

#include "platform/platform.h"
#include "ui/window/window_system.h"

namespace qcolor {

class EntrySystem {
 public:
  EntrySystem(Platform& platform, WindowSystem& windows) : platform_(platform), windows_(windows) {}

 private:
  [[maybe_unused]] Platform& platform_;
  [[maybe_unused]] WindowSystem& windows_;
};

}  // namespace qcolor
