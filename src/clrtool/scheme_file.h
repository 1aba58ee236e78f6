// Colour files as clrtool reads them: by the path given on the command line, through the
// editor's own decoding.  A colour file is 154 bytes; a shorter one sets only the bytes it
// has over the built-in colours, as the editor loads it, and the bytes of a longer one past
// the 154th are left out.  Unless forced, a file must look like a colour file: at least 9
// bytes with "CO" at offsets 2 and 3.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "scheme/color_scheme.h"

namespace qcolor::clrtool {

struct SchemeFile {
  std::string path;
  uint64_t size = 0;  // of the file on the disk
  // The file's bytes over the built-in colours, exactly as they stand in the file.
  ColorScheme bytes;
  // As the editor has it after loading: an older file upgraded.
  ColorScheme loaded;
};

// False, with one line on `err` naming the file, when it cannot be read or, without
// `force`, is not a colour file.  A file that is not 154 bytes long gets a note there.
bool ReadSchemeFile(const std::string& path, bool force, SchemeFile& file, std::ostream& err);

// Replaces the file at `path` with the data in one piece, as the editor saves a colour file;
// false, with one line on `err` naming the file, when it cannot.
bool WriteOutputFile(const std::string& path, const void* data, size_t size, std::ostream& err);

// The reason in words of an error code from the platform's file layer (-1: cannot create).
std::string FileErrorText(int code);

}  // namespace qcolor::clrtool
