// The commands of clrtool, each taking what its command line gave and writing to the
// streams it is handed.  The result is the exit code: 0 done (for diff: the same), 1 for
// diff's differences and lint's findings, 2 for trouble (a file that cannot be read or
// written, text that is not a scheme), with one line naming the file on `err`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "clrtool/terminal_style.h"

namespace qcolor::clrtool {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFound = 1;
inline constexpr int kExitTrouble = 2;

struct Output {
  std::ostream& out;
  std::ostream& err;
  TerminalStyle style;
};

int ShowScheme(const std::string& file, bool force, Output& output);
// To `out_path`, replaced in one piece, or to the output when it is empty.
int ExportScheme(const std::string& file, const std::string& out_path, bool force, Output& output);
int ImportScheme(const std::string& text_file, const std::string& out_path, Output& output);
int DiffSchemes(const std::string& a, const std::string& b, bool force, Output& output);
// What render draws: one screen's samples (by its name or key) or, without one, all of
// them; as SVG to `out` or, with `ansi`, to the output.
struct RenderRequest {
  std::string file, screen, out;
  bool ansi = false, force = false;
};
int RenderScheme(const RenderRequest& request, Output& output);
int LintSchemes(const std::vector<std::string>& files, bool strict, bool force, Output& output);

}  // namespace qcolor::clrtool
