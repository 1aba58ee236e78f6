// The pick list module: scrolling single-choice lists with type-ahead search.
#pragma once

#include "platform/platform.h"
#include "ui/window/window_system.h"

namespace qcolor {

class PickList {
 public:
  PickList(Platform& platform, WindowSystem& windows) : platform_(platform), windows_(windows) {}

 private:
  [[maybe_unused]] Platform& platform_;
  [[maybe_unused]] WindowSystem& windows_;
};

}  // namespace qcolor
