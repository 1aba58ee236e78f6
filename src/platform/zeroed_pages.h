// A table that reads as zeros and costs nothing until it is written: whole pages of an
// anonymous mapping, which the kernel backs with memory only where a page is first
// written.  For the tables a program fills as they are used (a cache whose empty entry is
// all zero bytes): made at start-up, they would otherwise be cleared page by page, each
// page a fault, before the first frame.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace qcolor {

// `bytes` rounded up to whole pages, zeroed and untouched; null when the system has none.
void* MapZeroedPages(size_t bytes);
void UnmapZeroedPages(void* pages, size_t bytes);

template <typename T>
class ZeroedTable {
  static_assert(std::is_trivially_copyable_v<T>, "an entry of all zero bytes must be one");

 public:
  ZeroedTable() = default;
  // Empty when no pages could be had: the caller works without its table then.
  explicit ZeroedTable(size_t count)
      : entries_(static_cast<T*>(MapZeroedPages(count * sizeof(T)))),
        count_(entries_ != nullptr ? count : 0) {}
  ~ZeroedTable() { UnmapZeroedPages(entries_, count_ * sizeof(T)); }
  ZeroedTable(ZeroedTable&& o) noexcept
      : entries_(std::exchange(o.entries_, nullptr)), count_(std::exchange(o.count_, 0)) {}
  ZeroedTable& operator=(ZeroedTable&& o) noexcept {
    std::swap(entries_, o.entries_);
    std::swap(count_, o.count_);
    return *this;
  }

  explicit operator bool() const { return entries_ != nullptr; }
  size_t size() const { return count_; }
  T& operator[](size_t i) const { return entries_[i]; }

 private:
  T* entries_ = nullptr;
  size_t count_ = 0;
};

}  // namespace qcolor
