#include "ui/entry/picture.h"

#include "platform/cp437.h"

namespace qcolor {

bool Picture::Editable(int pos) const {
  if (pos < 1 || pos > size()) return false;
  const char c = pic_[static_cast<size_t>(pos - 1)];
  return c == 'X' || c == '!';
}

bool Picture::AllEditable() const {
  for (int p = 1; p <= size(); ++p)
    if (!Editable(p)) return false;
  return true;
}

uint8_t Picture::Convert(int pos, uint8_t ch) const {
  return pic_[static_cast<size_t>(pos - 1)] == '!' ? cp437::UpperCase(ch) : ch;
}

int Picture::FirstEditable() const {
  const int p = NextEditable(0);
  return p > size() ? 1 : p;
}

int Picture::LastEditable() const {
  return PrevEditable(size() + 1);
}

int Picture::NextEditable(int pos) const {
  for (int p = pos + 1; p <= size(); ++p)
    if (Editable(p)) return p;
  return size() + 1;
}

int Picture::PrevEditable(int pos) const {
  for (int p = pos - 1; p >= 1; --p)
    if (Editable(p)) return p;
  return 0;
}

int Picture::SubfieldStart(int pos) const {
  while (Editable(pos - 1)) --pos;
  return pos;
}

int Picture::SubfieldEnd(int pos) const {
  while (Editable(pos + 1)) ++pos;
  return pos;
}

std::string Picture::Fill(std::string_view value) const {
  std::string text(pic_);
  size_t next = 0;
  for (int p = 1; p <= size(); ++p) {
    if (!Editable(p)) continue;
    const auto ch = next < value.size() ? static_cast<uint8_t>(value[next++]) : uint8_t{' '};
    text[static_cast<size_t>(p - 1)] = static_cast<char>(Convert(p, ch));
  }
  return text;
}

}  // namespace qcolor
