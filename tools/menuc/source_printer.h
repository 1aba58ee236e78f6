// Writing a library's description back as menu source, in the form the parser reads.
#pragma once

#include <string>

#include "menu_source.h"

namespace qcolor::menuc {

// Every value is written out, so the text compiles back into the same bytes.
std::string FormatMenuSource(const LibrarySource& source);

}  // namespace qcolor::menuc
