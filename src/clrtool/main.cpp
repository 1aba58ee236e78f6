// clrtool: the colour schemes of qcolor outside the editor.
#include <iostream>
#include <string>
#include <vector>

#include "clrtool/command_line.h"

int main(int argc, char** argv) {
  using namespace qcolor::clrtool;
  Output output{std::cout, std::cerr, TerminalStyle::ForStandardOutput()};
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = RunCommandLine(args, output);
  std::cout.flush();
  return std::cout ? code : kExitTrouble;
}
