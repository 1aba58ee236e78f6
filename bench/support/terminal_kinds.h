// The terminals the benchmark draws for: what the editor's renderer would be told about
// each, read from the machine's terminfo entries as the editor reads them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/screen_renderer.h"

namespace qcolor::bench {

struct TerminalKind {
  const char* name;
  const char* term;
  const char* colorterm;
  bool utf8;
};

// xterm-256color in UTF-8 first (the usual terminal), then 24-bit colour, 16 colours, and
// the Linux console without UTF-8.
const std::vector<TerminalKind>& TerminalKinds();

// The renderer's view of the terminal; nullopt (with `error`) when terminfo lacks it.
std::optional<RenderCaps> CapsFor(const TerminalKind& kind, std::string& error);

}  // namespace qcolor::bench
