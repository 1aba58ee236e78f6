// Legibility of a colour scheme, element by element, as the reader draws it.  Every colour
// element is judged on its own (text in the same colour as its background cannot be read;
// below the contrast threshold it is hard to read; blinking shows differently from one
// terminal to the next), and the pairs in the rule table are judged together: a selection
// bar or highlight must not look like the lines it moves over, a hot letter not like its
// item's text.
#pragma once

#include <string>
#include <vector>

#include "scheme/color_scheme.h"
#include "scheme/menu_items.h"

namespace qcolor::clrtool {

// Text with a lower WCAG contrast ratio than this against its own background is reported.
// 3:1 is the WCAG minimum for large text and for the parts of a user interface; the
// editor's own white on green (3.1:1) passes, its white on cyan (2.9:1) does not.
inline constexpr double kContrastThreshold = 3.0;  // reported as "3:1"

enum class Severity : uint8_t { Error, Warning };

struct Finding {
  const MenuEntry* element;
  Severity severity;
  std::string message;
};

// The WCAG contrast ratio (1 to 21) of two PC colours as the VGA shows them.
double ContrastRatio(int color_a, int color_b);

// The findings of a scheme in menu order of the elements, errors first.
std::vector<Finding> LintScheme(const ColorScheme& scheme);

}  // namespace qcolor::clrtool
