// The editor's command line.  The editor itself takes no arguments: it works on the colour
// files of the current folder.  `--help` and `--version` answer without touching the
// terminal, so that they work anywhere, also with no terminal at all.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qcolor {

// What the arguments after the program's name ask for.  None when there are none: the
// editor runs.  Else the program ends at once with the exit code given: 0 after the text
// of --help or --version on `out` (1 when it cannot be written), 2 after a usage line on
// `err` for anything else.
std::optional<int> AnswerArguments(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err);

}  // namespace qcolor
