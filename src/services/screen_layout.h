// The layout of the editor's screen frame: title line, desktop and status line, with the
// fields the idle loop keeps current.  One copy for the whole run.
#pragma once

#include <cstdint>
#include <string>

namespace qcolor {

struct ScreenLayout {
  uint8_t title_attr = 0x1F;
  uint8_t status_attr = 0x1F;
  uint8_t desktop_attr = 0x10;
  uint8_t desktop_char = 0xB1;
  uint8_t separator_char = 0xB3;
  std::string help_text = "F1 Help";
  uint8_t help_column = 23;
  uint8_t file_name_row = 25, file_name_column = 10, file_name_attr = 0x1F;
  uint8_t date_time_row = 25, date_time_column = 62, date_time_attr = 0x1F;
  uint8_t free_memory_row = 25, free_memory_column = 1, free_memory_attr = 0x1F;
};

}  // namespace qcolor
