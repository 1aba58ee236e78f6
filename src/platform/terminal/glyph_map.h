// How each code page 437 character is written to the terminal.  In a UTF-8 locale every
// glyph is its Unicode character.  Elsewhere the line drawing, shading and a few symbols go
// through the terminal's alternate character set (the VT100 graphics the terminal lists in
// its acsc capability), double lines as single ones, and every other glyph beyond ASCII
// becomes the ASCII character nearest to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qcolor {

struct Glyph {
  std::string text;  // the bytes to write
  bool acs = false;  // written with the alternate character set switched on
};

class GlyphMap {
 public:
  // `acsc`: the terminal's pairs of VT100 graphics character and the byte that shows it.
  GlyphMap(bool utf8, std::string_view acsc);
  const Glyph& operator[](uint8_t ch) const { return glyphs_[ch]; }

 private:
  std::array<Glyph, 256> glyphs_;
};

}  // namespace qcolor
