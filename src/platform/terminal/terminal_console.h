// The console on a real terminal: raw keyboard input decoded into PC key words, mouse
// reports, and the screen presented cell by cell where it changed.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"

namespace qcolor {

// Takes over the terminal on standard input and output.  Null, with a one-line reason in
// `error`, when standard input is not a terminal or the terminal type cannot be driven.
// The terminal is given back as it was found when the console is destroyed, and on every
// way out of the process (exit, fatal signal, suspend).
std::unique_ptr<Console> OpenTerminalConsole(std::string& error);

}  // namespace qcolor
