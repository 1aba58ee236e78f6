#include "ui/window/frame.h"

#include <algorithm>
#include <string>

#include "ui/window/window_system.h"

namespace qcolor {

void WindowSystem::SetBorderChars(uint8_t vertical, uint8_t horizontal, uint8_t bottom_right,
                                  uint8_t top_right, uint8_t bottom_left, uint8_t top_left) {
  BorderChars = {top_left, bottom_left, top_right, bottom_right, horizontal, vertical};
}

void WindowSystem::DrawFrame(int left, int top, int right, int bottom, uint8_t frame_attr,
                             uint8_t header_attr, std::string_view header) {
  qcolor::DrawFrame(platform_.screen, BorderChars, ChiselEnabled, left, top, right, bottom,
                    frame_attr, header_attr, header);
}

void DrawFrame(Screen& screen, const FrameChars& fc, bool chisel, int left, int top, int right,
               int bottom, uint8_t frame_attr, uint8_t header_attr, std::string_view header) {
  const int width = right - left + 1;
  const int inner = width - 2;
  const auto shaded = static_cast<uint8_t>(frame_attr & 0xF0);

  std::string line(1, static_cast<char>(fc[TopLeft]));
  line.append(static_cast<size_t>(std::max(inner, 0)), static_cast<char>(fc[Horizontal]));
  line += static_cast<char>(fc[TopRight]);
  screen.WriteString(top, left, line, frame_attr);
  if (chisel) {
    screen.WriteString(top, left + width - 1, std::string(1, static_cast<char>(fc[TopRight])),
                       shaded);
  }

  const std::string vertical(1, static_cast<char>(fc[Vertical]));
  for (int row = top + 1; row <= bottom - 1; ++row) {
    screen.WriteString(row, left, vertical, frame_attr);
    screen.WriteString(row, right, vertical, chisel ? shaded : frame_attr);
  }

  std::string rest(static_cast<size_t>(std::max(inner, 0)), static_cast<char>(fc[Horizontal]));
  rest += static_cast<char>(fc[BottomRight]);
  if (chisel) {
    screen.WriteString(bottom, left, std::string(1, static_cast<char>(fc[BottomLeft])), frame_attr);
    screen.WriteString(bottom, left + 1, rest, shaded);
  } else {
    screen.WriteString(bottom, left, static_cast<char>(fc[BottomLeft]) + rest, frame_attr);
  }

  if (!header.empty()) {
    const std::string_view cut = header.substr(0, static_cast<size_t>(std::max(inner, 0)));
    const int col = left + ((width - static_cast<int>(cut.size())) >> 1);
    screen.WriteString(top, col, cut, header_attr);
  }
}

}  // namespace qcolor
