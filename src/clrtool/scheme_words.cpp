#include "clrtool/scheme_words.h"

#include <cstdio>

namespace qcolor::clrtool {

std::string SwitchWords(uint8_t value) {
  return value != 0 ? "YES" : "NO";
}

std::string CharacterCode(uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof(text), "0x%02X", value);
  return text;
}

std::string ElementTitle(const MenuEntry& item) {
  if (item.screen == nullptr) return std::string(item.name);
  return std::string(item.screen->name) + " / " + std::string(item.name);
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text + ' ';
}

}  // namespace qcolor::clrtool
