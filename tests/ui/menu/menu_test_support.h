// The menu module on the headless console, and menu library files written byte by byte.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless_console.h"
#include "platform/platform.h"
#include "ui/menu/menu_system.h"
#include "ui/window/window_system.h"

namespace qcolor::test {

// Puts the window and menu systems on top of a headless screen, and makes menu library files byte
// by byte. A Stream collects the records of one menu through chained calls, Library puts an index
// in front of one or more such byte lists, and WriteFile stores the result on disk. In the bench
// each member is constructed from those declared above it, so the order of console, platform,
// windows and menus must stay.
struct MenuBench {
  explicit MenuBench(int rows = 25, uint8_t mode = kColorTextMode)
      : console(rows, mode), platform(console), windows(platform), menus(platform, windows) {}

  HeadlessConsole console;
  Platform platform;
  WindowSystem windows;
  MenuSystem menus;

  Screen& screen() { return platform.screen; }
  std::string Text(int row, int col, int count) const {
    return platform.screen.ReadChars(row, col, count);
  }
  uint8_t Attr(int row, int col) const { return platform.screen.At(row, col).attr; }
};

inline constexpr FrameChars kSingle{0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3};
inline constexpr MenuColorSet kColors{0x31, 0x0F, 0x13, 0x1E, 0x1B, 0x30, 0x08, 0x07};

// The record stream of one menu, byte by byte, as a library holds it.
class Stream {
 public:
  explicit Stream(int version = 2) : version_(version) {}

  Stream& Byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  // Text is stored as a length byte and then its characters, with no terminator: "Hi" becomes 02
  // 48 69. The length has one byte, so a text may have at most 255 characters.
  Stream& String(std::string_view s) {
    Byte(static_cast<uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  Stream& Start(std::string_view exit_keys = "") { return Byte(0).String(exit_keys); }
  // Type 1: left, top, right, bottom, help row, orientation, frame, colours, header.
  Stream& Box(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t help_row = 0,
              uint8_t orientation = 0, const FrameChars& frame = kSingle,
              const MenuColorSet& colors = kColors, std::string_view header = "") {
    Byte(1).Byte(left).Byte(top).Byte(right).Byte(bottom).Byte(help_row).Byte(orientation);
    for (uint8_t c : frame) Byte(c);
    // Version 1 records hold six colours and other versions eight, so for version 1 the last two
    // of the set are left out.
    for (int i = 0; i < (version_ == 1 ? 6 : 8); ++i) Byte(colors[static_cast<size_t>(i)]);
    return String(header);
  }
  // Type 5: unused, explode, shadow, sound, delay.
  Stream& Options(uint8_t shadow, uint8_t explode = 0, uint8_t sound = 0, uint16_t delay = 15) {
    return Byte(5)
        .Byte(0)
        .Byte(explode)
        .Byte(shadow)
        .Byte(sound)
        .Byte(static_cast<uint8_t>(delay))
        .Byte(static_cast<uint8_t>(delay >> 8));
  }
  Stream& Item(uint8_t position, uint8_t hot, uint32_t key, std::string_view text,
               std::string_view help = "") {
    Byte(2).Byte(position).Byte(hot);
    // The key goes out low byte first in four bytes: 100 becomes 64 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(key >> shift));
    return String(text).String(help);
  }
  Stream& End() { return Byte(3); }
  Stream& EndMenu() { return Byte(4); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  int version_;
  std::vector<uint8_t> bytes_;
};

// A whole library: a 183-byte header (signature and ten index entries) and the streams
// after it, in the order given.
inline std::vector<uint8_t> Library(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& menus,
    std::string_view signature = "MENULIBRARY2") {
  std::vector<uint8_t> file(183, 0);
  file[0] = static_cast<uint8_t>(signature.size());
  for (size_t i = 0; i < signature.size() && i < 12; ++i)
    file[1 + i] = static_cast<uint8_t>(signature[i]);
  for (size_t m = 0; m < menus.size(); ++m) {
    // An entry is a length byte, 12 name bytes and a 4-byte offset, 17 in all. Entry 0 starts at
    // 13 and entry 1 at 30; the tenth ends at 183, so pass at most ten menus.
    const size_t entry = 13 + 17 * m;
    const std::string& name = menus[m].first;
    file[entry] = static_cast<uint8_t>(name.size());
    for (size_t i = 0; i < name.size() && i < 12; ++i)
      file[entry + 1 + i] = static_cast<uint8_t>(name[i]);
    // Taken before the stream is appended, so it is the position of the stream's first byte: 183
    // for the first menu.
    const auto offset = static_cast<uint32_t>(file.size());
    for (int k = 0; k < 4; ++k)
      file[entry + 13 + static_cast<size_t>(k)] = static_cast<uint8_t>(offset >> (8 * k));
    file.insert(file.end(), menus[m].second.begin(), menus[m].second.end());
  }
  return file;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Binary mode keeps a 0x0A byte from being expanded into a line ending on Windows.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qcolor::test
