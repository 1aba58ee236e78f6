#include "support/terminal_kinds.h"

#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminfo_entry.h"

namespace qcolor::bench {

const std::vector<TerminalKind>& TerminalKinds() {
  static const std::vector<TerminalKind> kinds = {
      {"xterm-256color, UTF-8", "xterm-256color", "", true},
      {"xterm-256color, 24-bit", "xterm-256color", "truecolor", true},
      {"xterm (8 colours)", "xterm", "", true},
      {"linux, LANG=C", "linux", "", false},
  };
  return kinds;
}

std::optional<RenderCaps> CapsFor(const TerminalKind& kind, std::string& error) {
  TerminfoEntry entry;
  if (!ReadTerminfo(kind.term, entry, error)) return std::nullopt;
  return MakeTerminalCaps(entry, TerminalEnv{kind.term, kind.colorterm, false, kind.utf8}).render;
}

}  // namespace qcolor::bench
