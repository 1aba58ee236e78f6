// Small text operations shared by the dialogs and the screen services.  Texts are strings
// of code page 437 bytes that stand for DOS length-prefixed strings, so no result is longer
// than 255 characters.  Blank means the character 0x20 only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qcolor {

inline constexpr size_t kMaxTextLength = 255;

struct SplitPieces {
  std::string first;
  std::string rest;
};

// Cuts a text for a line of `width` characters: at the last blank within the width (the
// blank stays at the end of the first piece), or at the width when there is none.  Trailing
// blanks are dropped first; the rest keeps any further blanks at its front.
SplitPieces SplitText(std::string_view text, int16_t width);

std::string TrimTrailingBlanks(std::string_view text);

// The text placed in the middle of `width` fill characters, the odd one to the right.  A
// text as long as the width or longer comes back unchanged.
std::string CenterText(std::string_view text, char fill, uint8_t width);
std::string CenterBlank(std::string_view text, uint8_t width);

// The decimal form of `number`, padded on the left with blanks to `width`; at most its
// first 10 characters are kept.
std::string NumberToText(int32_t number, int width);

// The characters of a fixed, NUL-padded field (such as the colour file's description) up to
// the first NUL or `maximum` characters, whichever comes first.
std::string FixedToText(std::string_view field, size_t maximum);

}  // namespace qcolor
