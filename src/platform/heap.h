// The bounded heap: every allocation whose failure the program handles (windows, menus,
// lists, entry fields, the sample background) goes through it, so "out of memory" is a
// real, testable condition and the free-memory figure on the status line means something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#if defined(QCOLOR_CHECKS)
#include <unordered_map>
#endif

namespace qcolor {

class Heap;

// Gives an object made by Heap::Make back to its heap: destroyed, then its block freed.
template <typename T>
struct HeapDeleter {
  Heap* heap = nullptr;
  void operator()(T* object) const;
};

// The owner of an object on the bounded heap.
template <typename T>
using HeapPtr = std::unique_ptr<T, HeapDeleter<T>>;

class Heap {
 public:
  static constexpr size_t kDefaultBound = size_t{640} * 1024;
  // Blocks are counted in whole paragraphs of this many bytes, as the DOS heap did.
  static constexpr size_t kGranule = 8;

  explicit Heap(size_t bound = kDefaultBound) : bound_(bound) {}
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  // Null when the block does not fit under the bound.  Zero bytes gives a valid block.
  void* Allocate(size_t bytes);
  // `bytes` must be the size the block was allocated with.  Null is ignored.
  void Free(void* block, size_t bytes);

  size_t FreeBytes() const { return bound_ > used_ ? bound_ - used_ : 0; }
  // The heap is not fragmented (blocks come from the C library), so the largest block
  // that can be had is all that is free.
  size_t LargestFreeBlock() const { return FreeBytes(); }
  size_t Used() const { return used_; }
  size_t Blocks() const { return blocks_; }
  size_t Bound() const { return bound_; }
  // Shrinking below what is in use only makes later allocations fail.
  void SetBound(size_t bound) { bound_ = bound; }

  static size_t Charge(size_t bytes) { return (bytes + kGranule - 1) / kGranule * kGranule; }

  // A T built from `args` in a block of sizeof(T) bytes, owned by the result; null when the
  // block does not fit.
  template <typename T, typename... Args>
  HeapPtr<T> Make(Args&&... args);

 private:
  size_t bound_;
  size_t used_ = 0;
  size_t blocks_ = 0;
#if defined(QCOLOR_CHECKS)
  // The size each live block was allocated with, held against what Free is told.
  std::unordered_map<const void*, size_t> live_sizes_;
#endif
};

template <typename T>
void HeapDeleter<T>::operator()(T* object) const {
  if (object == nullptr) return;
  object->~T();
  heap->Free(object, sizeof(T));
}

template <typename T, typename... Args>
HeapPtr<T> Heap::Make(Args&&... args) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "blocks come from malloc");
  void* block = Allocate(sizeof(T));
  if (block == nullptr) return HeapPtr<T>(nullptr, HeapDeleter<T>{this});
  try {
    return HeapPtr<T>(new (block) T(std::forward<Args>(args)...), HeapDeleter<T>{this});
  } catch (...) {
    Free(block, sizeof(T));
    throw;
  }
}

// An owned block of the bounded heap.  Empty (false) when the allocation failed.
class HeapBlock {
 public:
  HeapBlock() = default;
  static HeapBlock Allocate(Heap& heap, size_t bytes);
  ~HeapBlock() { Release(); }
  HeapBlock(HeapBlock&& other) noexcept { *this = std::move(other); }
  HeapBlock& operator=(HeapBlock&& other) noexcept;
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  void Release();

 private:
  Heap* heap_ = nullptr;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace qcolor
