// The editor's screen for the picture in the README: the editor runs on the headless
// console in an empty scratch folder (so it has its built-in colours), the menu library
// beside `program_path`, and a short script of keys brings up the message reader's
// elements with their sample.  The fake clock makes the status line the same every time.
#pragma once

#include <optional>
#include <string>

#include "platform/screen.h"

namespace qcolor::screenshot {

std::optional<Screen> EditorPicture(const std::string& program_path, std::string& error);

}  // namespace qcolor::screenshot
