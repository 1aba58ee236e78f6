// Frame drawing on any screen: the border of a box in a set of frame characters, with its
// header centred on the top border.  Chisel shading keeps the background of the frame
// attribute and turns the foreground black on the right side, on the bottom line after its
// first cell and on the top-right corner, so the box looks cut into the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen.h"
#include "ui/window/window.h"

namespace qcolor {

// The single-line box set: ┌ └ ┐ ┘ ─ │.
inline constexpr FrameChars kSingleLineFrame{0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3};

// Draws the border of the box from (left, top) to (right, bottom) and its header; the
// inside is not touched and the attributes are written as given.
void DrawFrame(Screen& screen, const FrameChars& chars, bool chisel, int left, int top, int right,
               int bottom, uint8_t frame_attr, uint8_t header_attr, std::string_view header);

}  // namespace qcolor
