// Reading the menu library file, record by record.
#include "ui/menu/menu_library.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"

namespace qcolor::menulib {
namespace {

// Each byte is widened before its shift, since a top byte of 0x80 or more would otherwise move
// into the sign bit of an int. Bytes 10 02 00 00 (hex) give 0x210, or 528.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A length-prefixed string stored in a fixed field; the length is trusted only as far as
// the field reaches.
std::string FieldString(const uint8_t* field, size_t field_size) {
  // The field must have room for its length byte, or the subtraction would wrap. In a 13-byte
  // field a length of 200 is cut to 12.
  const size_t n = std::min<size_t>(field[0], field_size - 1);
  return std::string(reinterpret_cast<const char*>(field) + 1, n);
}

}  // namespace

std::string_view ErrorMeaning(uint8_t code) {
  switch (code) {
    case NoError:
      return "no error";
    case OutOfMemory:
      return "out of memory";
    case CannotOpen:
      return "the menu library cannot be opened";
    case BadSignature:
      return "the file is not a menu library (bad signature)";
    case NoSuchMenu:
      return "the library holds no menu of that name";
    case Truncated:
      return "the library ends before a record is complete";
    case BadRecord:
      return "a record is out of place or of an unknown type";
    default:
      return "unknown error";
  }
}

// Only the wanted name is upper-cased; index names are compared as stored, so an entry holding
// lower-case letters is not found.
std::string LookupName(std::string_view name) {
  return cp437::UpperCase(std::string(name.substr(0, kMaxNameLength)));
}

// Reading the header also pulls later bytes of the file into the block, so call Seek with an
// offset from Find before the first ReadType.
uint8_t Reader::Open(const std::string& path) {
  if (file_.Open(path) != 0) return CannotOpen;
  uint8_t header[kHeaderSize];
  if (const uint8_t err = ReadBytes(header, sizeof header); err != NoError) return err;

  const std::string signature = FieldString(header + kSignatureOffset, kSignatureSize);
  // The raw length byte is tested too, because FieldString would shorten a length of 200 to 12 and
  // let the text match.
  if (header[kSignatureOffset] == kSignatureV1.size() && signature == kSignatureV1) {
    version_ = 1;
  } else if (header[kSignatureOffset] == kSignatureV2.size() && signature == kSignatureV2) {
    version_ = 2;
  } else {
    return BadSignature;
  }

  for (size_t i = 0; i < kIndexEntries; ++i) {
    // Entry 2 starts at 13 + 2 * 17 = 47, and its stream offset lies at 47 + 13 = 60.
    const uint8_t* entry = header + kIndexOffset + i * kIndexEntrySize;
    index_[i].name = FieldString(entry + kEntryName, kEntryNameSize);
    index_[i].stream_offset = Le32(entry + kEntryStreamOffset);
  }
  return NoError;
}

std::optional<uint32_t> Reader::Find(std::string_view name) const {
  const std::string wanted = LookupName(name);
  for (const IndexEntry& e : index_) {
    // An entry with an empty name is unused, and an empty name finds nothing.
    if (!e.name.empty() && e.name == wanted) return e.stream_offset;
  }
  return std::nullopt;
}

// Emptying the block makes the next read fetch from the new place; otherwise bytes left over from
// the old position would be served first.
uint8_t Reader::Seek(uint32_t offset) {
  block_size_ = 0;
  block_pos_ = 0;
  return file_.Seek(offset) == 0 ? NoError : Truncated;
}

uint8_t Reader::ReadBytes(void* buffer, size_t bytes) {
  auto* out = static_cast<uint8_t*>(buffer);
  while (bytes > 0) {
    // Equal position and size mean the block is used up. A request for 10 bytes with 4 left copies
    // 4, refills, then copies 6.
    if (block_pos_ == block_size_) {
      if (!block_) block_ = std::make_unique_for_overwrite<uint8_t[]>(kBlockSize);
      size_t got = 0;
      const int error = file_.Read(block_.get(), kBlockSize, got);
      // A failed read and the end of the file both leave an empty block, so callers see Truncated
      // for either.
      block_size_ = error == 0 ? got : 0;
      block_pos_ = 0;
      if (block_size_ == 0) return Truncated;
    }
    const size_t n = std::min(bytes, block_size_ - block_pos_);
    std::copy_n(block_.get() + block_pos_, n, out);
    block_pos_ += n;
    out += n;
    bytes -= n;
  }
  return NoError;
}

uint8_t Reader::ReadString(std::string& text) {
  uint8_t length = 0;
  if (const uint8_t err = ReadBytes(&length, 1); err != NoError) return err;
  // The string gets its full size first so that the bytes can be read straight into it; after a
  // short read it keeps that size, and the caller must go by the error code.
  text.assign(length, '\0');
  if (length == 0) return NoError;
  return ReadBytes(text.data(), length);
}

uint8_t Reader::ReadType(uint8_t& type) {
  return ReadBytes(&type, 1);
}

// Call this straight after ReadType, with the type it gave. Only the part of the record belonging
// to that type is overwritten, so a reused Record keeps older values in its other parts.
uint8_t Reader::ReadBody(uint8_t type, Record& r) {
  r.type = type;
  uint8_t err = NoError;
  switch (type) {
    case RecordStartMenu:
      return ReadString(r.exit_keys);

    case RecordSubmenu: {
      // The buffer has the larger version 2 size, and version 1 fills just 18 of its 20 bytes.
      uint8_t fixed[kSubmenuSizeV2] = {};
      const size_t size = SubmenuSize(version_);
      if ((err = ReadBytes(fixed, size)) != NoError) return err;
      SubmenuRecord& s = r.submenu;
      s.left = fixed[kSubLeft];
      s.top = fixed[kSubTop];
      s.right = fixed[kSubRight];
      s.bottom = fixed[kSubBottom];
      s.help_row = fixed[kSubHelpRow];
      s.orientation = fixed[kSubOrientation];
      std::copy_n(fixed + kSubFrameChars, s.frame_chars.size(), s.frame_chars.begin());
      // Clearing first keeps a reused record from carrying over old colours: version 1 copies 18 -
      // 12 = 6 of them, version 2 copies 8.
      s.colors.fill(0);
      std::copy_n(fixed + kSubColors, size - kSubColors, s.colors.begin());
      return ReadString(s.header);
    }

    case RecordItem: {
      uint8_t fixed[kItemSize];
      if ((err = ReadBytes(fixed, sizeof fixed)) != NoError) return err;
      ItemRecord& i = r.item;
      i.position = fixed[kItemPosition];
      i.hot_index = fixed[kItemHotIndex];
      i.key = Le32(fixed + kItemKey);
      if ((err = ReadString(i.text)) != NoError) return err;
      return ReadString(i.help);
    }

    case RecordEndSubmenu:
    case RecordEndMenu:
      return NoError;

    case RecordWindowOptions: {
      uint8_t fixed[kOptSize];
      if ((err = ReadBytes(fixed, sizeof fixed)) != NoError) return err;
      WindowOptionsRecord& o = r.options;
      o.unused = fixed[kOptUnused];
      o.explode = fixed[kOptExplode];
      o.shadow = fixed[kOptShadow];
      o.sound = fixed[kOptSound];
      o.delay = Le16(fixed + kOptDelay);
      return NoError;
    }

    default:
      return BadRecord;
  }
}

}  // namespace qcolor::menulib
