#include "scheme/color_scheme.h"

#include <algorithm>
#include <cstring>

namespace qcolor {
namespace {

constexpr size_t kFirstSlotAt = Offset(ColorSlot::ReaderBarAttr);

// The colour slots from offset 59 to 153, as the program starts with them.
// clang-format off
constexpr uint8_t kDefaultSlots[kColorSchemeSize - kFirstSlotAt] = {
  /* 59 */ 0x70, 0x70, 0x00, 0x00, 0xFF,
  /* 64 */ 0x30, 0x3F, 0x30, 0x0E, 0x70, 0x0E, 0x0E, 0x0E, 0x0E, 0x0E, 0x03, 0x0A, 0x0C, 0x5F, 0x4F,
  /* 79 */ 0x02, 0x0E, 0x0F, 0x02, 0x0D, 0x02, 0x09, 0x01, 0x0F, 0x0E, 0x0E, 0x0F, 0x4F, 0x4F,
  /* 93 */ 0x1F, 0x3F, 0x1E, 0x2F, 0x4F, 0x2F,
  /* 99 */ 0x1F, 0x1F, 0x3F, 0x1F, 0x1F, 0x1F, 0x17, 0x2F, 0x4F,
  /* 108 MenuColors */ 0x03, 0x0F, 0x03, 0x1E, 0x0B, 0x03, 0x07, 0x07,
  /* 116 PickColors */ 0x31, 0x3F, 0x3E, 0x1F, 0x31, 0x34, 0x31,
  /* 123 */ 0x1F, 0x4F, 0x07, 0x07,
  /* 127 HelpColors */ 0x0B, 0x03, 0x0F, 0x1F, 0x0B, 0x1E, 0x1F, 0x1B,
  /* 135 */ 0x1F, 0x1E, 0x1F,
  /* 138 */ 0x1F, 0x10, 0xFF, 0xB1,
  /* 142 */ 0x03, 0x1B, 0x1B, 0x3F, 0x4F, 0x2F,
  /* 148 */ 0x1F, 0x3F, 0x5F, 0x7F,
  /* 152 */ 0x01, 0x00,
};
// clang-format on
static_assert(sizeof(kDefaultSlots) == kColorSchemeSize - kFirstSlotAt);

}  // namespace

ColorScheme::ColorScheme() {
  bytes_.fill(0);
  (*this)[ColorSlot::LeadByte] = 0xFF;
  SetSignature(kCurrentSignature);
  SetDescription("Default colors by Ostrevan");
  std::memcpy(bytes_.data() + kFirstSlotAt, kDefaultSlots, sizeof(kDefaultSlots));
}

std::string ColorScheme::SignatureText() const {
  const size_t n = std::min<size_t>(bytes_[kSignatureAt], 7);
  return std::string(reinterpret_cast<const char*>(bytes_.data()) + kSignatureAt + 1, n);
}

void ColorScheme::SetSignature(std::string_view text) {
  const size_t n = std::min<size_t>(text.size(), 7);
  bytes_[kSignatureAt] = static_cast<uint8_t>(n);
  std::memcpy(bytes_.data() + kSignatureAt + 1, text.data(), n);
}

std::string ColorScheme::DescriptionText() const {
  const char* field = reinterpret_cast<const char*>(bytes_.data()) + kDescriptionAt;
  const size_t n = strnlen(field, kDescriptionSize);
  return std::string(field, n);
}

void ColorScheme::SetDescription(std::string_view text) {
  std::memset(bytes_.data() + kDescriptionAt, 0, kDescriptionSize);
  std::memcpy(bytes_.data() + kDescriptionAt, text.data(), std::min(text.size(), kDescriptionSize));
}

std::string_view YesNoText(uint8_t flag) {
  return flag == 0 ? "NO " : "YES";
}

}  // namespace qcolor
