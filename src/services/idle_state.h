// State of the idle loop and the key reader that every module waits in.
#pragma once

#include <cstdint>
#include <string>

#include "services/clock_text.h"

namespace qcolor {

struct IdleState {
  bool multitasker_found = false;
  std::string last_clock_text;
  int32_t free_memory = 0;  // the figure last shown in the free-memory field, and its text
  std::string free_memory_text;
  ClockTextCache clock_text;
};

}  // namespace qcolor
