/*
 * Builds the length-prefixed copy in a single heap block.
 */
#include "platform/heap_string.h"

#include <algorithm>
#include <cstring>

namespace qcolor {

HeapString HeapString::Copy(Heap& heap, std::string_view text) {
  // The length must fit its one-byte prefix, so longer text is cut.
  const size_t n = std::min<size_t>(text.size(), 255);
  HeapString s;
  s.block_ = HeapBlock::Allocate(heap, n + 1);
  if (s.block_) {
    s.block_.data()[0] = static_cast<uint8_t>(n);
    if (n > 0) std::memcpy(s.block_.data() + 1, text.data(), n);
  }
  return s;
}

}  // namespace qcolor
