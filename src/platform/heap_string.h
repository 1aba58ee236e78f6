// A text kept on the bounded heap, charged as a DOS length-prefixed string is: one length
// byte plus its characters.  Menus, lists and windows keep their texts this way so that a
// full heap refuses them as it would on the PC.
#pragma once

#include <string>
#include <string_view>

#include "platform/heap.h"

namespace qcolor {

class HeapString {
 public:
  HeapString() = default;
  // Empty optional-like result (ok() false) when the heap cannot hold the copy.
  static HeapString Copy(Heap& heap, std::string_view text);

  bool ok() const { return static_cast<bool>(block_); }
  size_t size() const { return block_ ? block_.data()[0] : 0; }
  bool empty() const { return size() == 0; }
  std::string_view view() const {
    return block_ ? std::string_view(reinterpret_cast<const char*>(block_.data()) + 1, size())
                  : std::string_view();
  }
  std::string str() const { return std::string(view()); }
  // Overwrites the characters in place; the length never changes.
  char* chars() { return block_ ? reinterpret_cast<char*>(block_.data()) + 1 : nullptr; }

 private:
  HeapBlock block_;
};

}  // namespace qcolor
