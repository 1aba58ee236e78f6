// A scripted session of a user at work, as PC key words: browsing the reader's screens in
// the menu, opening a screen's box and trying colours in the chooser (kept or put back),
// the desktop character picker, the colour file picker with type-ahead search, the save
// dialog left with Esc, hot letters and the two switches.  Every stretch of the session
// starts and ends in the menu's outer box, the quit item is never chosen, and the same
// count always gives the same keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qcolor::bench {

std::vector<uint16_t> MakeKeySession(size_t count);

// The colour files the session's folder holds, for the picker to list and search.
void WriteSessionColorFiles(const std::filesystem::path& dir);

struct SessionRun {
  size_t keys = 0;    // keys the editor read
  size_t frames = 0;  // screens presented
  size_t bytes = 0;   // bytes the renderer wrote for them (0 when not rendered)
  double ms = 0;      // wall time of the whole run, start-up included
};

// Runs the editor (its menu library beside `qcolor`) on the headless console in a fresh
// folder with the session's colour files, typing `keys`.  With `render` every presented
// screen also goes through the renderer for xterm-256color in UTF-8, as the binary does.
SessionRun RunKeySession(const std::string& qcolor, const std::vector<uint16_t>& keys, bool render);

}  // namespace qcolor::bench
