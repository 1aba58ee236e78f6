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
  return qcolor::RunEditor(*console);
}
