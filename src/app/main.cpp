// qcolor: the colour-scheme editor of the Quenrath off-line mail reader.  It works on the
// colour files of the current directory; its only arguments are --help and --version.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/editor.h"
#include "app/program_arguments.h"
#include "platform/terminal/terminal_console.h"

int main(int argc, char** argv) {
  if (const auto code = qcolor::AnswerArguments({argv + 1, argv + argc}, std::cout, std::cerr))
    return *code;
  std::string error;
  auto console = qcolor::OpenTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::string exit_message;
  const int code = qcolor::RunEditor(*console, exit_message);
  console.reset();  // the terminal as it was found, and the screen the shell had
  if (!exit_message.empty()) std::fprintf(stderr, "qcolor: %s\n", exit_message.c_str());
  return code;
}
