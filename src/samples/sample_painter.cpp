#include "samples/sample_painter.h"

#include "ui/window/frame.h"

namespace qcolor {
namespace {

void PaintButton(Screen& screen, const SampleStep& s, uint8_t attr, uint8_t body_attr) {
  const auto shadow = static_cast<uint8_t>(body_attr & 0xF0);
  const int width = static_cast<int>(s.text.size());
  screen.WriteString(s.top, s.left, s.text, attr);
  screen.FillChar(s.top + 1, s.left + 1, width, 0xDF, shadow);
  screen.FillChar(s.top, s.left + width, 1, 0xDC, shadow);
}

}  // namespace

void PaintSample(Screen& screen, std::span<const SampleStep> steps, const SampleColors& colors) {
  const FrameLook& frame = colors.Frame();
  for (const SampleStep& s : steps) {
    const uint8_t attr = colors(s.slot);
    switch (s.kind) {
      case SampleStep::Frame:
        DrawFrame(screen, frame.border, frame.chisel, s.left, s.top, s.right, s.bottom, attr,
                  colors(s.other_slot), s.text);
        break;
      case SampleStep::Fill:
        for (int row = s.top; row <= s.bottom; ++row)
          screen.FillChar(row, s.left, s.right - s.left + 1, s.ch, attr);
        break;
      case SampleStep::Text:
        screen.WriteString(s.top, s.left, s.text, attr);
        break;
      case SampleStep::Recolour:
        screen.ChangeAttr(s.top, s.left, kSampleBarWidth, attr);
        break;
      case SampleStep::Button:
        PaintButton(screen, s, attr, colors(s.other_slot));
        break;
    }
  }
}

}  // namespace qcolor
