// Reading the menu source, the readable description of a menu library:
//
//   # a comment runs to the end of the line
//   version 2                  optional: 2 (the default) or 1
//   menu "100"                 a menu by name (at most 12 characters, kept in upper case)
//     exit 27                  optional: last-key codes that end a choice at once
//     box "Header"             the root box; the header is optional
//       at 2 3                 left and top column and row (required)
//       corner 31 22           optional: the stored bottom-right corner; by default the
//                              corner the items need
//       help-row 24            optional: the row that shows the help of the highlighted item
//       vertical               or horizontal (default vertical)
//       frame single           single, double, none, a string of six characters, or six
//                              numbers: top-left, bottom-left, top-right, bottom-right,
//                              horizontal, vertical (default single)
//       colors 0x03 0x0F 0x03 0x1E 0x0B 0x03 0x07 0x07
//                              frame, header, body, highlight, hot letter, help row,
//                              unselectable item, shadow; six values give colour 6 = colour 2
//                              and colour 7 = 0, as a version 1 library does
//       window shadow on explode off sound off delay 15
//                              optional: the window options record of the box
//       item "&Open" key 86 help "Load a colour file"
//                              & marks the hot letter (&& is an ampersand); optional
//                              `at N` (row or column in the box; by default the next row,
//                              or in a horizontal box two columns after the last item) and
//                              `hot N` (hot letter index; 0 for none) instead of &
//         box "Child"          a box right after an item opens from that item
//           ...
//         end
//     end
//   end
//
// Numbers are decimal or hexadecimal (0x..); strings are in double quotes, with \" \\ and
// \xHH escapes, and may hold any character of code page 437 written in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "menu_source.h"

namespace qcolor::menuc {

// Parses a whole source.  False with `error` set to "line N: what is wrong" when it is not
// valid.
bool ParseMenuSource(std::string_view text, LibrarySource& out, std::string& error);

}  // namespace qcolor::menuc
