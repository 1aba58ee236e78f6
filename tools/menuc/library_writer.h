// Writing a menu library: the one place where its bytes are written.
#pragma once

#include <cstdint>
#include <vector>

#include "menu_source.h"

namespace qcolor::menuc {

// The whole library file for a parsed source, in the source's version (1 or 2).  Each menu
// gets an index entry in source order and its record stream after the header.
std::vector<uint8_t> WriteMenuLibrary(const LibrarySource& source);

}  // namespace qcolor::menuc
