// The colours the sample pictures are drawn in, and the look of their frames.  A picture
// names its colours by slot and looks each up when it is painted, so a sample always shows
// the colours in force at that moment.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "scheme/color_scheme.h"
#include "ui/window/frame.h"

namespace qcolor {

// How the frames of the samples look: the border characters, chiselled or not.
struct FrameLook {
  FrameChars border = kSingleLineFrame;
  bool chisel = false;
  bool operator==(const FrameLook&) const = default;
};

// Everything a sample picture is drawn from: two views with equal keys draw the same
// picture.
struct SampleColorKey {
  std::array<uint8_t, kColorSchemeSize> scheme{};
  std::array<uint8_t, kPickColorCount> pick{};
  std::array<uint8_t, kHelpColorCount> help{};
  uint8_t single = 0;
  bool whole_scheme = false;
  FrameLook frame;
  bool operator==(const SampleColorKey&) const = default;
};

// A view of the colours: the bytes of a colour scheme, except the pick-list and help
// arrays, which the editor changes in live copies while the record keeps the colours last
// collected.  The view only refers to what it is made from.
class SampleColors {
 public:
  // A scheme as it is stored: the arrays from its own bytes, single-line frames,
  // chiselled when its chisel shade flag is on.  What a program without the editor's
  // live copies draws with.
  explicit SampleColors(const ColorScheme& scheme);
  // The editor's view: the record, the live arrays and the frames of its window settings.
  SampleColors(const ColorScheme& scheme, std::span<const uint8_t, kPickColorCount> pick,
               std::span<const uint8_t, kHelpColorCount> help, const FrameLook& frame);
  // Every slot in one attribute: the pop flag windows are drawn in the colour they show.
  static SampleColors Single(uint8_t attr, const FrameLook& frame);

  uint8_t operator()(ColorSlot slot) const;
  const FrameLook& Frame() const { return frame_; }
  SampleColorKey Key() const;

 private:
  SampleColors(uint8_t attr, const FrameLook& frame) : single_(attr), frame_(frame) {}

  const ColorScheme* scheme_ = nullptr;  // none: every slot is `single_`
  const uint8_t* pick_ = nullptr;        // kPickColorCount bytes
  const uint8_t* help_ = nullptr;        // kHelpColorCount bytes
  uint8_t single_ = 0;
  FrameLook frame_;
};

}  // namespace qcolor
