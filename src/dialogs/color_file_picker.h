// The colour file picker: lists the colour files of a folder, each as its name and
// description, and returns the name the user picks.  Loading it is the caller's business.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/pick_entry_list.h"

namespace qcolor {

// The line a colour file shows in the list: the name padded to 12 characters, " - ",
// and the description up to its first NUL.
std::string ColorFileLine(std::string_view file_name, std::string_view description);

// Adds a line for every colour file of `directory` ("" for the current one) to the list,
// in the order the folder lists them.  A colour file has "CO" as the first two characters
// of its signature; files that cannot be opened or are too short for the signature and
// the description are left out.  When memory runs short (the list keeps its reserve free
// for its window) the scan stops there.  Result: the number of colour files found,
// counting the one for which memory ran out.
int ScanColorFiles(const std::string& directory, PickEntryList& list);

// Lets the user pick a colour file of `directory` in a list titled `title`, drawn in the
// pick colours given (the editor gives those of its colour scheme as it is now).  Result: 1 with
// `name` the folder and file name of the file picked; 0 with `name` empty when the user quit or the
// list could not be shown; -1 with `name` empty when the folder holds no colour file (nothing
// shown).
int16_t PickColorFile(Heap& heap, PickList& pick, const PickColorSet& colors,
                      std::string_view title, const std::string& directory, std::string& name);

}  // namespace qcolor
