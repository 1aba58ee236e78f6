#include "samples/sample_colors.h"

#include <algorithm>

namespace qcolor {

SampleColors::SampleColors(const ColorScheme& scheme)
    : SampleColors(scheme,
                   std::span<const uint8_t, kPickColorCount>(scheme.At(ColorSlot::PickColorsSlot),
                                                             kPickColorCount),
                   std::span<const uint8_t, kHelpColorCount>(scheme.At(ColorSlot::HelpColorsSlot),
                                                             kHelpColorCount),
                   FrameLook{kSingleLineFrame, scheme[ColorSlot::ChiselShade] != 0}) {}

SampleColors::SampleColors(const ColorScheme& scheme,
                           std::span<const uint8_t, kPickColorCount> pick,
                           std::span<const uint8_t, kHelpColorCount> help, const FrameLook& frame)
    : scheme_(&scheme), pick_(pick.data()), help_(help.data()), frame_(frame) {}

SampleColors SampleColors::Single(uint8_t attr, const FrameLook& frame) {
  return SampleColors(attr, frame);
}

SampleColorKey SampleColors::Key() const {
  SampleColorKey key;
  key.frame = frame_;
  key.single = single_;
  if (scheme_ == nullptr) return key;
  key.whole_scheme = true;
  key.scheme = scheme_->bytes();
  std::copy_n(pick_, kPickColorCount, key.pick.begin());
  std::copy_n(help_, kHelpColorCount, key.help.begin());
  return key;
}

uint8_t SampleColors::operator()(ColorSlot slot) const {
  if (scheme_ == nullptr) return single_;
  const size_t offset = Offset(slot);
  const size_t pick = Offset(ColorSlot::PickColorsSlot), help = Offset(ColorSlot::HelpColorsSlot);
  if (offset >= pick && offset < pick + kPickColorCount) return pick_[offset - pick];
  if (offset >= help && offset < help + kHelpColorCount) return help_[offset - help];
  return (*scheme_)[slot];
}

}  // namespace qcolor
