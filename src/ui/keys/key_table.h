// Key command tables: the byte tables through which the menus, pick lists and entry
// screens turn keys, and sequences of two keys, into command numbers.
//
// A table is a fixed area of entries stored back to back and ended by a 0 byte (the rest
// of the area is 0 as well).  Each entry is
//   count n (2..5) | n-1 key bytes | command (0 marks a removed entry)
// where a key word gives one key byte, its character, or two, 0 and its scan code, when
// it has no character.  Each table is stored right after its length-prefixed marker text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace qcolor {

using KeyReader = std::function<uint16_t()>;

// A key, or two keys pressed one after the other, and the command they give.
struct KeyBinding {
  constexpr KeyBinding(uint16_t key, uint8_t cmd) : first(key), key_count(1), command(cmd) {}
  constexpr KeyBinding(uint16_t first_key, uint16_t second_key, uint8_t cmd)
      : first(first_key), second(second_key), key_count(2), command(cmd) {}

  uint16_t first;
  uint16_t second = 0;
  int key_count;
  uint8_t command;
};

class KeyTable {
 public:
  // A table whose area starts with these bytes (entries and the end byte).
  KeyTable(std::string_view marker, size_t area_size, std::initializer_list<uint8_t> entries);
  // A table holding these bindings, in this order, packed as AddKeyCommand would add them.
  KeyTable(std::string_view marker, size_t area_size, std::span<const KeyBinding> bindings);

  std::span<uint8_t> Area() { return {storage_.data() + area_offset_, area_size_}; }
  std::span<const uint8_t> Area() const { return {storage_.data() + area_offset_, area_size_}; }
  size_t AreaSize() const { return area_size_; }
  // The marker and the table as they lie in memory: length byte, marker text, area.
  std::span<const uint8_t> Storage() const { return storage_; }

 private:
  std::vector<uint8_t> storage_;
  size_t area_offset_;
  size_t area_size_;
};

// Reads keys through `read_key` until they make up an entry of the table, or cannot.
// Result: the entry's command; 1 for a single unbound character 0x20..0xFF other than
// 0x7F; 0 otherwise.  `last_key` gets the last key word read.
uint8_t GetKeyCommand(const KeyTable& table, const KeyReader& read_key, uint16_t& last_key);

// Binds one or two keys to a command, changes the command of an existing binding, or,
// with command 0, removes it (its space is reused by a later binding of the same size).
// False when the keys would be the beginning of another entry or another entry the
// beginning of them, when the key count is not 1 or 2, or when there is no room.
bool AddKeyCommand(KeyTable& table, uint8_t command, int key_count, uint16_t key1,
                   uint16_t key2 = 0);

// The three tables of the program, with their built-in entries.
KeyTable MakeMenuKeyTable();
KeyTable MakePickKeyTable();
KeyTable MakeEntryKeyTable();

}  // namespace qcolor
