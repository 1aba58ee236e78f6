// Reading a menu library back into its source description, for printing.
#pragma once

#include <string>

#include "menu_source.h"

namespace qcolor::menuc {

// Every menu of the library's index, as the menu module would load it.  False with `error`
// set when the library cannot be read: then it names the loader's error code and meaning
// (and the menu, when one menu is at fault).  An index entry whose name repeats an earlier
// one is never loaded by the editor and is left out; `notes` says so.
bool ReadLibrarySource(const std::string& path, LibrarySource& out, std::string& notes,
                       std::string& error);

}  // namespace qcolor::menuc
