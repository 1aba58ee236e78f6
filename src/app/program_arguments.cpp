#include "app/program_arguments.h"

namespace qcolor {
namespace {

constexpr std::string_view kUsage = "usage: qcolor [--help | --version]\n";

constexpr std::string_view kHelp =
    "\n"
    "qcolor edits the colour schemes of the Quenrath off-line mail reader: the colour\n"
    "files (*.CLR) of the current folder, starting with KELDOR.CLR when it is there.  It\n"
    "is a full-screen program for a terminal of at least 80 columns by 25 rows, driven by\n"
    "keyboard and mouse.  Start it without arguments in the folder of the colour files.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "\n"
    "The editor's menu is read from qcolor.LIB, beside the program or in ../share/qcolor/\n"
    "from the program's folder.  clrtool shows, compares and checks colour files and keeps\n"
    "them as text, outside the editor.  More in the manual: man qcolor.\n";

constexpr int kAnswered = 0;
constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;

}  // namespace

std::optional<int> AnswerArguments(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "--version")) {
    if (args[0] == "--help")
      out << kUsage << kHelp;
    else
      out << "qcolor " << QCOLOR_VERSION << "\n";
    out.flush();
    if (out) return kAnswered;
    err << "qcolor: the answer could not be written to standard output\n";
    return kNotWritten;
  }
  err << kUsage;
  return kUsageError;
}

}  // namespace qcolor
