#include "platform/terminal/terminal_console.h"

namespace qcolor {

std::unique_ptr<Console> OpenTerminalConsole(std::string& error) {
  error = "qcolor: the terminal console is not built yet";
  return nullptr;
}

}  // namespace qcolor
