// qcolor: the colour-scheme editor of the Quenrath off-line mail reader.  It takes no
// arguments; it works on the colour files of the current directory.
#include <cstdio>
#include <string>

#include "app/editor.h"
#include "platform/terminal/terminal_console.h"

int main() {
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
