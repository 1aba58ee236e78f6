#include "ui/entry/entry_screen.h"

#include <algorithm>
#include <cstring>

namespace qcolor {

std::string_view EntryField::EditText() const {
  if (!edit) return {};
  return {reinterpret_cast<const char*>(edit.data()) + 1, edit.data()[0]};
}

void EntryField::SetEditText(std::string_view text) {
  if (!edit) return;
  const size_t n = std::min(text.size(), edit.size() - 1);
  edit.data()[0] = static_cast<uint8_t>(n);
  if (n > 0) std::memcpy(edit.data() + 1, text.data(), n);
}

KeyTable MakeFormKeyTable() {
  return {"form key array", 32, std::initializer_list<uint8_t>{}};
}

EntryField* EntryScreen::Field(int number) const {
  for (EntryField* f = first; f != nullptr; f = f->next)
    if (f->number == number) return f;
  return nullptr;
}

void EntryScreen::FreeFields() {
  EntryField* f = first;
  while (f != nullptr) {
    EntryField* next = f->next;
    HeapDeleter<EntryField>{heap}(f);
    f = next;
  }
  first = last = current = nullptr;
  count = 0;
}

}  // namespace qcolor
