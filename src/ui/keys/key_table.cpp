#include "ui/keys/key_table.h"

#include <algorithm>
#include <cstring>

namespace qcolor {
namespace {

constexpr size_t kMaxSequence = 6;

struct Sequence {
  uint8_t bytes[kMaxSequence] = {};
  size_t size = 0;
};

// Appends the key bytes of a key word; false when the sequence would grow too long.
bool Append(Sequence& seq, uint16_t key, bool second_key) {
  const auto ch = static_cast<uint8_t>(key & 0xFF);
  const auto scan = static_cast<uint8_t>(key >> 8);
  if (ch == 0) {
    if (seq.size + 2 > kMaxSequence) return false;
    seq.bytes[seq.size++] = 0;
    seq.bytes[seq.size++] = scan;
    return true;
  }
  if (seq.size + 1 > kMaxSequence) return false;
  uint8_t c = ch;
  if (second_key) {
    // The second key of a sequence counts as its control code: Ctrl-Q then R, r or Ctrl-R
    // all give 0x11 0x12.
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 0x20);
    if (c >= 0x41 && c <= 0x5F) c = static_cast<uint8_t>(c - 0x40);
  }
  seq.bytes[seq.size++] = c;
  return true;
}

// One entry of a table, as found while walking it.
struct Entry {
  size_t offset;  // of the count byte
  size_t keys;    // number of key bytes
  const uint8_t* key_bytes;
  uint8_t command;
};

// Calls `visit` for every well-formed entry in table order, until it returns true.  A count
// below 2, or an entry that would run past the area, ends the table.
template <typename Visit>
bool Walk(std::span<const uint8_t> area, Visit visit, size_t* end_offset = nullptr) {
  size_t pos = 0;
  while (pos < area.size()) {
    const uint8_t n = area[pos];
    if (n < 2 || pos + n >= area.size()) break;
    if (visit(Entry{pos, static_cast<size_t>(n - 1), &area[pos + 1], area[pos + n]})) return true;
    pos += static_cast<size_t>(n) + 1;
  }
  if (end_offset) *end_offset = pos;
  return false;
}

bool Agrees(const Entry& e, const uint8_t* seq, size_t seq_size) {
  const size_t m = std::min(e.keys, seq_size);
  return std::memcmp(e.key_bytes, seq, m) == 0;
}

}  // namespace

KeyTable::KeyTable(std::string_view marker, size_t area_size,
                   std::initializer_list<uint8_t> entries)
    : area_offset_(1 + marker.size()), area_size_(area_size) {
  storage_.assign(area_offset_ + area_size_, 0);
  storage_[0] = static_cast<uint8_t>(marker.size());
  std::memcpy(storage_.data() + 1, marker.data(), marker.size());
  std::copy_n(entries.begin(), std::min(entries.size(), area_size_),
              storage_.begin() + static_cast<std::ptrdiff_t>(area_offset_));
}

KeyTable::KeyTable(std::string_view marker, size_t area_size, std::span<const KeyBinding> bindings)
    : KeyTable(marker, area_size, std::initializer_list<uint8_t>{}) {
  for (const KeyBinding& b : bindings)
    AddKeyCommand(*this, b.command, b.key_count, b.first, b.second);
}

uint8_t GetKeyCommand(const KeyTable& table, const KeyReader& read_key, uint16_t& last_key) {
  Sequence seq;
  last_key = read_key();
  Append(seq, last_key, false);
  for (;;) {
    const Entry* decider = nullptr;
    Entry found{};
    Walk(table.Area(), [&](const Entry& e) {
      if (!Agrees(e, seq.bytes, seq.size)) return false;
      found = e;
      decider = &found;
      return true;
    });
    if (decider == nullptr) break;
    if (found.keys <= seq.size) return found.command;
    // The entry is longer: the key pressed so far begins a sequence.
    last_key = read_key();
    if (!Append(seq, last_key, true)) return 0;
  }
  if (seq.size == 1 && seq.bytes[0] >= 0x20 && seq.bytes[0] != 0x7F) return 1;
  return 0;
}

bool AddKeyCommand(KeyTable& table, uint8_t command, int key_count, uint16_t key1, uint16_t key2) {
  if (key_count != 1 && key_count != 2) return false;
  Sequence seq;
  Append(seq, key1, false);
  if (key_count == 2) Append(seq, key2, false);
  const size_t k = seq.size;
  std::span<uint8_t> area = table.Area();

  Entry agreeing{};
  bool any = false;
  size_t end = 0;
  Walk(
      area,
      [&](const Entry& e) {
        if (!Agrees(e, seq.bytes, k)) return false;
        agreeing = e;
        any = true;
        return true;
      },
      &end);
  if (any) {
    if (agreeing.keys != k) return false;  // one would be the beginning of the other
    area[agreeing.offset + k + 1] = command;
    if (command == 0)
      std::fill_n(area.begin() + static_cast<std::ptrdiff_t>(agreeing.offset + 1), k, 0xFF);
    return true;
  }

  // Reuse a removed entry of the same size, else append where the end byte stands.
  size_t place = end;
  bool reuse = false;
  Walk(area, [&](const Entry& e) {
    if (e.command == 0 && e.keys == k) {
      place = e.offset;
      reuse = true;
      return true;
    }
    return false;
  });
  // An appended entry must leave the 0 that ends the table.
  const size_t needed = k + 2 + (reuse ? 0 : 1);
  if (place + needed > area.size()) return false;
  area[place] = static_cast<uint8_t>(k + 1);
  std::memcpy(&area[place + 1], seq.bytes, k);
  area[place + k + 1] = command;
  return true;
}

}  // namespace qcolor
