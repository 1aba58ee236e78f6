// The save dialog: the user confirms or changes the colour file's name (up to eight
// characters, upper case) and its description, then the scheme is written to that file
// in the current folder and the outcome reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qcolor {

struct Editor;

// Shows the form; true when the user confirmed it (F10, OK, Ctrl-Enter).  Then the colour
// file name becomes the name typed, with the extension CLR, and a description that is
// not empty replaces the stored one.  Leaving the form changes nothing.
bool RunSaveDialog(Editor& editor);

// Collects the live colours into the scheme, writes the colour file and tells the user
// how it went.  The result of the write: 0 when written.
int16_t SaveColorScheme(Editor& editor, const std::string& name);

// What the user is told after writing `name` with the given result.
std::string SaveReport(const std::string& name, int16_t result);

// The colour file name for the name field's text: an extension is replaced by CLR, a
// name without one gets it ("AB.X" gives "AB.CLR", "" gives ".CLR").
std::string ColorFileNameFor(std::string_view name);

}  // namespace qcolor
