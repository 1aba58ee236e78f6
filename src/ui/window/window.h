// Windows: framed, titled rectangles that save what lies beneath them and give it back
// when they close, with an optional drop shadow.  Menus share the WindowCore part.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/heap.h"
#include "platform/heap_string.h"
#include "platform/screen.h"

namespace qcolor {

// Frame characters in the order top-left, bottom-left, top-right, bottom-right,
// horizontal, vertical.
using FrameChars = std::array<uint8_t, 6>;
enum FrameChar { TopLeft = 0, BottomLeft, TopRight, BottomRight, Horizontal, Vertical };

// The part of a window that menus share.
struct WindowCore {
  bool framed = false;
  bool explode = false;  // kept for menus; no window is ever animated
  bool shadow = false;
  bool explode_sound = false;  // kept, never acted on
  uint16_t explode_delay = 15;
  uint8_t shadow_kind = 1;                           // always the attribute shadow
  uint8_t left = 1, top = 1, right = 1, bottom = 1;  // outer rectangle, frame included
  uint8_t frame_attr = 0x07, body_attr = 0x07, header_attr = 0x07, shadow_attr = 0x07;
  HeapBlock covered;      // the cells under the outer rectangle while shown
  HeapBlock shadow_area;  // the cells under the shadow

  Rect Outer() const { return {left, top, right, bottom}; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  // Bytes of the shadow area: the row below (width cells) and two cells beside each row.
  size_t ShadowBytes() const {
    const int bytes = (2 * Height() + Width()) * 2;
    return static_cast<size_t>(bytes);
  }
};

struct ScreenWindow : WindowCore {
  uint8_t inner_left = 1, inner_top = 1, inner_right = 1, inner_bottom = 1;
  HeapString header;
  FrameChars frame_chars{' ', ' ', ' ', ' ', ' ', ' '};
  // The cursor the window shows when it comes up.
  CursorShape own_shape = kNormalCursor;
  uint8_t own_col = 1, own_row = 1;
  // What was current when the window came up.
  Rect saved_text_window;
  CursorShape saved_shape = kNormalCursor;
  uint8_t saved_col = 1, saved_row = 1;
  uint8_t saved_attr = 0x07;
  HeapBlock contents;  // the window's own cells while closed (keep-contents windows)
  bool clear_on_show = false, keep_contents = false, shown = false, shown_before = false;

  Rect Inner() const { return {inner_left, inner_top, inner_right, inner_bottom}; }
};

}  // namespace qcolor
