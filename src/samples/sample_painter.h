// The pieces the sample pictures are made of, and the painter that draws a picture from a
// table of them.  Each sample keeps its picture as a table next to its drawer; colours are
// named by their slot in the colour scheme.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/screen.h"
#include "samples/sample_colors.h"
#include "scheme/color_scheme.h"

namespace qcolor {

// Recoloured lines are this many cells wide: a bar across the inside of a sample window.
inline constexpr int kSampleBarWidth = 34;

struct SampleStep {
  enum Kind : uint8_t { Frame, Fill, Text, Recolour, Button };
  Kind kind;
  int left = 0, top = 0, right = 0, bottom = 0;  // a rectangle, or the start cell of a text
  std::string_view text;                         // text, button caption or frame header
  uint8_t ch = ' ';                              // fill character
  ColorSlot slot{};                              // colour of the text, fill, bar, button or frame
  ColorSlot other_slot{};  // colour of a frame's header; the window body under a button
};

// A frame box with its header centred on the top border; the inside is left alone.
constexpr SampleStep Frame(int left, int top, int right, int bottom, ColorSlot frame_slot,
                           ColorSlot header_slot, std::string_view header) {
  return {SampleStep::Frame, left, top, right, bottom, header, ' ', frame_slot, header_slot};
}
// Blanks over a rectangle of columns left..right and rows top..bottom.
constexpr SampleStep Blanks(int left, int top, int right, int bottom, ColorSlot slot) {
  return {SampleStep::Fill, left, top, right, bottom, {}, ' ', slot, {}};
}
// A run of one character on a row, from column left to column right.
constexpr SampleStep Line(int row, int left, int right, uint8_t ch, ColorSlot slot) {
  return {SampleStep::Fill, left, row, right, row, {}, ch, slot, {}};
}
constexpr SampleStep Text(int row, int col, std::string_view text, ColorSlot slot) {
  return {SampleStep::Text, col, row, col, row, text, ' ', slot, {}};
}
// The bar: the attribute of kSampleBarWidth cells from the column changes, the text stays.
constexpr SampleStep Recolour(int row, int col, ColorSlot slot) {
  return {SampleStep::Recolour, col, row, col, row, {}, ' ', slot, {}};
}
// A button: its caption, then its shadow in the body colour of its window with the
// foreground cleared: 0xDF under the caption shifted one column right, 0xDC just after it.
constexpr SampleStep Button(int row, int col, std::string_view caption, ColorSlot slot,
                            ColorSlot body_slot) {
  return {SampleStep::Button, col, row, col, row, caption, ' ', slot, body_slot};
}

// Paints the steps in table order.
void PaintSample(Screen& screen, std::span<const SampleStep> steps, const SampleColors& colors);

}  // namespace qcolor
