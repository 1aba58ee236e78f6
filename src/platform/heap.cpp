#include "platform/heap.h"

#include <cstdlib>

#include "platform/check.h"

namespace qcolor {

void* Heap::Allocate(size_t bytes) {
  // Sizes beyond what is free are refused before rounding, which would wrap a size near
  // the top of the range (a negative size cast) round to a tiny charge.
  if (bytes > FreeBytes()) return nullptr;
  const size_t charge = Charge(bytes == 0 ? 1 : bytes);
  if (charge > FreeBytes()) return nullptr;
  void* block = std::malloc(charge);
  if (block == nullptr) return nullptr;
  used_ += charge;
  ++blocks_;
#if defined(QCOLOR_CHECKS)
  live_sizes_[block] = bytes;
#endif
  return block;
}

void Heap::Free(void* block, size_t bytes) {
  if (block == nullptr) return;
#if defined(QCOLOR_CHECKS)
  const auto live = live_sizes_.find(block);
  QCOLOR_CHECK(live != live_sizes_.end());  // a block of this heap, not freed before
  QCOLOR_CHECK(live->second == bytes);      // freed with the size it was allocated with
  live_sizes_.erase(live);
#endif
  std::free(block);
  used_ -= Charge(bytes == 0 ? 1 : bytes);
  --blocks_;
}

HeapBlock HeapBlock::Allocate(Heap& heap, size_t bytes) {
  HeapBlock b;
  b.data_ = static_cast<uint8_t*>(heap.Allocate(bytes));
  if (b.data_ != nullptr) {
    b.heap_ = &heap;
    b.size_ = bytes;
  }
  return b;
}

HeapBlock& HeapBlock::operator=(HeapBlock&& other) noexcept {
  if (this != &other) {
    Release();
    heap_ = std::exchange(other.heap_, nullptr);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void HeapBlock::Release() {
  if (data_ != nullptr) heap_->Free(data_, size_);
  heap_ = nullptr;
  data_ = nullptr;
  size_ = 0;
}

}  // namespace qcolor
