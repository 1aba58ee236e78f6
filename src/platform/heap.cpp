#include "platform/heap.h"

#include <cstdlib>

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
  return block;
}

void Heap::Free(void* block, size_t bytes) {
  if (block == nullptr) return;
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
