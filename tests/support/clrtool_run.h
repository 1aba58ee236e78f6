// clrtool run from a test as from the shell: its command line, and what it wrote to each
// stream with the exit code.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "clrtool/command_line.h"
#include "clrtool/commands.h"

namespace qcolor::test {

struct ToolRun {
  int code;
  std::string out, err;
};

inline ToolRun RunClrtool(const std::vector<std::string>& args, clrtool::TerminalStyle style = {}) {
  std::ostringstream out, err;
  clrtool::Output output{out, err, style};
  const int code = clrtool::RunCommandLine(args, output);
  return {code, out.str(), err.str()};
}

}  // namespace qcolor::test
