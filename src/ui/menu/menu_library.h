// The menu library file: up to ten named menus, each a stream of records.  This is the one
// place where its bytes are read; the menu library compiler writes them with the same
// named offsets.  All integers are little-endian; a string is its length byte followed by
// exactly that many characters.
//
//   header (183 bytes)
//     0   13  signature: length 12 and "MENULIBRARY1" (version 1) or "MENULIBRARY2"
//     13  170 index: 10 entries of 17 bytes
//   index entry
//     0   13  name: length 0..12 and up to 12 upper-case characters (length 0: unused)
//     13  4   offset of the menu's record stream in the file
//   record: a type byte and its data
//     0  start of menu   string: the exit keys, one character per key
//     1  submenu         fixed part (18 bytes in version 1, 20 in version 2), header string
//     2  item            position, hot index, key (32 bits); text string, help string
//     3  end of submenu
//     4  end of menu
//     5  window options  6 bytes: unused, explode, shadow, explode sound, delay (16 bits)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "ui/menu/menu.h"

namespace qcolor::menulib {

// --- Header.
inline constexpr size_t kSignatureOffset = 0;
inline constexpr size_t kSignatureSize = 13;  // length byte and 12 characters
inline constexpr std::string_view kSignatureV1 = "MENULIBRARY1";
inline constexpr std::string_view kSignatureV2 = "MENULIBRARY2";
inline constexpr size_t kIndexOffset = 13;
inline constexpr size_t kIndexEntries = 10;
inline constexpr size_t kIndexEntrySize = 17;
inline constexpr size_t kHeaderSize = kIndexOffset + kIndexEntries * kIndexEntrySize;  // 183

// --- Index entry.
inline constexpr size_t kEntryName = 0;
inline constexpr size_t kEntryNameSize = 13;
inline constexpr size_t kMaxNameLength = 12;
inline constexpr size_t kEntryStreamOffset = 13;

// --- Record types.
enum RecordType : uint8_t {
  RecordStartMenu = 0,
  RecordSubmenu = 1,
  RecordItem = 2,
  RecordEndSubmenu = 3,
  RecordEndMenu = 4,
  RecordWindowOptions = 5,
};

// --- Submenu fixed part.
inline constexpr size_t kSubLeft = 0;
inline constexpr size_t kSubTop = 1;
inline constexpr size_t kSubRight = 2;
inline constexpr size_t kSubBottom = 3;
inline constexpr size_t kSubHelpRow = 4;
inline constexpr size_t kSubOrientation = 5;
inline constexpr size_t kSubFrameChars = 6;  // 6 characters
inline constexpr size_t kSubColors = 12;     // 6 colours in version 1, 8 in version 2
inline constexpr size_t kColorsV1 = 6;
inline constexpr size_t kColorsV2 = 8;
inline constexpr size_t kSubmenuSizeV1 = kSubColors + kColorsV1;  // 18
inline constexpr size_t kSubmenuSizeV2 = kSubColors + kColorsV2;  // 20

// --- Item fixed part.
inline constexpr size_t kItemPosition = 0;
inline constexpr size_t kItemHotIndex = 1;
inline constexpr size_t kItemKey = 2;  // 4 bytes
inline constexpr size_t kItemSize = 6;

// --- Window options.
inline constexpr size_t kOptUnused = 0;
inline constexpr size_t kOptExplode = 1;
inline constexpr size_t kOptShadow = 2;
inline constexpr size_t kOptSound = 3;
inline constexpr size_t kOptDelay = 4;  // 2 bytes
inline constexpr size_t kOptSize = 6;

inline size_t SubmenuSize(int version) {
  return version == 1 ? kSubmenuSizeV1 : kSubmenuSizeV2;
}

// --- Error codes of the menu module, with what they mean to a user.
enum ErrorCode : uint8_t {
  NoError = 0,
  OutOfMemory = 1,
  CannotOpen = 2,
  BadSignature = 3,
  NoSuchMenu = 4,
  Truncated = 5,
  BadRecord = 8,
};
std::string_view ErrorMeaning(uint8_t code);

// --- Records as read.
struct SubmenuRecord {
  uint8_t left = 0, top = 0, right = 0, bottom = 0, help_row = 0, orientation = 0;
  FrameChars frame_chars{};
  MenuColorSet colors{};  // version 1: colours 6 and 7 are 0 as read
  std::string header;
};
struct ItemRecord {
  uint8_t position = 0, hot_index = 0;
  uint32_t key = 0;
  std::string text, help;
};
struct WindowOptionsRecord {
  uint8_t unused = 0, explode = 0, shadow = 0, sound = 0;
  uint16_t delay = 0;
};
struct Record {
  uint8_t type = RecordEndMenu;
  std::string exit_keys;        // RecordStartMenu
  SubmenuRecord submenu;        // RecordSubmenu
  ItemRecord item;              // RecordItem
  WindowOptionsRecord options;  // RecordWindowOptions
};

struct IndexEntry {
  std::string name;  // as stored; empty for an unused entry
  uint32_t stream_offset = 0;
};

// Reads a library: its header on Open, then one record at a time from a menu's stream.
// Every read that comes up short gives Truncated.  The file is read a block at a time:
// records are a few bytes each, and a library may hold millions of them.
class Reader {
 public:
  // NoError, CannotOpen, Truncated (short header) or BadSignature.
  uint8_t Open(const std::string& path);
  void Close() { file_.Close(); }

  int Version() const { return version_; }
  const std::array<IndexEntry, kIndexEntries>& Index() const { return index_; }

  // The stream offset of a menu: the first 12 characters of the name, upper-cased, equal
  // to an entry's name; the lowest entry wins.
  std::optional<uint32_t> Find(std::string_view name) const;
  uint8_t Seek(uint32_t offset);

  // The type byte of the next record.
  uint8_t ReadType(uint8_t& type);
  // The data of a record of a known type (0 to 5); anything else gives BadRecord.
  uint8_t ReadBody(uint8_t type, Record& record);

 private:
  uint8_t ReadBytes(void* buffer, size_t bytes);
  uint8_t ReadString(std::string& text);

  static constexpr size_t kBlockSize = size_t{64} * 1024;

  InputFile file_;
  // Bytes read ahead of the records: the room is made once and never filled in advance,
  // so that only the part a read fills is ever touched (a library is a few kilobytes).
  std::unique_ptr<uint8_t[]> block_;
  size_t block_size_ = 0;  // how many bytes it holds
  size_t block_pos_ = 0;   // the next of them
  int version_ = 2;
  std::array<IndexEntry, kIndexEntries> index_;
};

// The name under which a menu is looked up: its first 12 characters in upper case.
std::string LookupName(std::string_view name);

}  // namespace qcolor::menulib
