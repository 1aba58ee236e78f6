// Key table lookups and bindings on any table contents and any keys.  The tables are the
// program's own, but bindings change them at run time and the lookup walks them on every
// key: a table in any state must never be read past its area, a lookup must end after a
// few keys, a binding that fails must leave the table as it was, and a binding that is
// made must be what a lookup of its keys then finds.
//
// Input: area size, command, key count, two key words (little-endian), the area's bytes,
// then key words for lookups.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "ui/keys/key_table.h"

namespace qcolor {
namespace {

constexpr size_t kHeader = 7;
// Six one-byte keys fill the longest sequence; a seventh can be read only to find that it
// does not fit, against an entry longer than any binding makes.
constexpr int kMostKeysPerLookup = 7;

class KeyStream {
 public:
  KeyStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Done() const { return pos_ + 2 > size_; }
  uint16_t Next() {
    ++reads_;
    if (Done()) return 0x011B;  // Esc once the input is used up
    const auto key = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return key;
  }
  int reads() const { return reads_; }
  void ResetReads() { reads_ = 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  int reads_ = 0;
};

uint8_t Lookup(const KeyTable& table, KeyStream& keys) {
  keys.ResetReads();
  uint16_t last = 0;
  const uint8_t command = GetKeyCommand(
      table, [&keys] { return keys.Next(); }, last);
  FUZZ_CHECK(keys.reads() >= 1 && keys.reads() <= kMostKeysPerLookup);
  return command;
}

// The lookup turns the second key of a sequence into a control code; a binding stores it
// as given.  Only keys that the lookup leaves alone can be looked up as they were bound.
bool LookedUpAsBound(uint16_t key) {
  const auto ch = static_cast<uint8_t>(key & 0xFF);
  return ch == 0 || !((ch >= 'a' && ch <= 'z') || (ch >= 0x41 && ch <= 0x5F));
}

}  // namespace
}  // namespace qcolor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qcolor;
  if (size < kHeader) return 0;
  const size_t area_size = data[0] == 0 ? 240 : data[0];
  const uint8_t command = data[1];
  const int key_count = data[2] % 4;
  const auto key1 = static_cast<uint16_t>(data[3] | data[4] << 8);
  const auto key2 = static_cast<uint16_t>(data[5] | data[6] << 8);
  const uint8_t* rest = data + kHeader;
  const size_t rest_size = size - kHeader;
  const size_t area_bytes = std::min(area_size, rest_size);

  // An area of exactly its size on the heap, so that reading past it is caught.
  KeyTable table("fuzz key array", area_size, {});
  std::memcpy(table.Area().data(), rest, area_bytes);

  KeyStream keys(rest + area_bytes, rest_size - area_bytes);
  while (!keys.Done()) Lookup(table, keys);

  const std::vector<uint8_t> before(table.Area().begin(), table.Area().end());
  const bool bound = AddKeyCommand(table, command, key_count, key1, key2);
  if (!bound) {
    FUZZ_CHECK(std::equal(before.begin(), before.end(), table.Area().begin()));
    return 0;
  }
  FUZZ_CHECK(key_count == 1 || key_count == 2);
  if (command == 0 || (key_count == 2 && !LookedUpAsBound(key2))) return 0;
  const uint8_t bound_keys[4] = {static_cast<uint8_t>(key1), static_cast<uint8_t>(key1 >> 8),
                                 static_cast<uint8_t>(key2), static_cast<uint8_t>(key2 >> 8)};
  KeyStream again(bound_keys, static_cast<size_t>(key_count) * 2);
  FUZZ_CHECK(Lookup(table, again) == command);
  FUZZ_CHECK(again.reads() == key_count);
  return 0;
}
