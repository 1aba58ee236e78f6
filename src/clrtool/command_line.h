// clrtool's command line: the commands, their options and their help.
#pragma once

#include <string>
#include <vector>

#include "clrtool/commands.h"

namespace qcolor::clrtool {

// Runs the command that `args` (the arguments after the program name) ask for; the exit
// code, 2 for a command line that is not understood.
int RunCommandLine(const std::vector<std::string>& args, Output& output);

}  // namespace qcolor::clrtool
