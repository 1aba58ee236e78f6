#include "services/string_helpers.h"

#include <algorithm>

namespace qcolor {
namespace {

std::string_view Capped(std::string_view text) {
  return text.substr(0, kMaxTextLength);
}

}  // namespace

std::string TrimTrailingBlanks(std::string_view text) {
  text = Capped(text);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

SplitPieces SplitText(std::string_view text, int16_t width) {
  const std::string trimmed = TrimTrailingBlanks(text);
  const std::string_view t = trimmed;
  if (static_cast<int>(t.size()) <= width) return {trimmed, {}};
  if (width <= 0) return {{}, trimmed};

  // Look back from the width for a blank; positions count from 1 as the user sees them.
  auto cut = static_cast<size_t>(width);
  while (cut > 0 && t[cut - 1] != ' ') --cut;
  if (cut == 0) cut = static_cast<size_t>(width);
  return {std::string(t.substr(0, cut)), std::string(t.substr(cut))};
}

std::string CenterText(std::string_view text, char fill, uint8_t width) {
  text = Capped(text);
  if (text.size() >= width) return std::string(text);
  std::string field(width, fill);
  field.replace((width - text.size()) / 2, text.size(), text);
  return field;
}

std::string CenterBlank(std::string_view text, uint8_t width) {
  return CenterText(text, ' ', width);
}

std::string NumberToText(int32_t number, int width) {
  constexpr int kMaxDigits = 10;
  std::string digits = std::to_string(number);
  const int padded = std::min(width, kMaxDigits);
  if (static_cast<int>(digits.size()) < padded)
    digits.insert(0, static_cast<size_t>(padded) - digits.size(), ' ');
  return digits.substr(0, kMaxDigits);
}

std::string FixedToText(std::string_view field, size_t maximum) {
  field = field.substr(0, std::min(maximum, kMaxTextLength));
  return std::string(field.substr(0, field.find('\0')));
}

}  // namespace qcolor
