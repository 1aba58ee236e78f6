// Where the editor finds its menu library.  In the build folder the library lies beside the
// program (build/qcolor.LIB beside build/qcolor); installed, the program is in PREFIX/bin
// and the library with the other data of the program in PREFIX/share/qcolor.
#pragma once

#include <string>

namespace qcolor {

// The menu library of the program file `program_path` (a DOS name, as ProgramPath gives
// it): the program's name with the extension LIB, beside the program when a file of that
// name is there, else in ../share/qcolor/ from the program's folder when it is there.
// When neither folder holds it, the path beside the program, which the error names.
std::string FindMenuLibrary(const std::string& program_path);

}  // namespace qcolor
