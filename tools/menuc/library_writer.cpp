#include "library_writer.h"

#include <algorithm>

#include "ui/menu/menu_library.h"

namespace qcolor::menuc {
namespace {

using namespace menulib;

class Writer {
 public:
  explicit Writer(int version) : version_(version) {}

  std::vector<uint8_t>& bytes() { return bytes_; }

  void Byte(uint8_t b) { bytes_.push_back(b); }
  void String(const std::string& s) {
    Byte(static_cast<uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  // Fills a fixed field that the header has reserved.
  void PutAt(size_t offset, const uint8_t* data, size_t size) {
    std::copy_n(data, size, bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
  }

  void Box(const SourceBox& box) {
    uint8_t fixed[kSubmenuSizeV2] = {};
    fixed[kSubLeft] = box.left;
    fixed[kSubTop] = box.top;
    fixed[kSubRight] = box.right;
    fixed[kSubBottom] = box.bottom;
    fixed[kSubHelpRow] = box.help_row;
    fixed[kSubOrientation] = box.orientation;
    std::copy(box.frame_chars.begin(), box.frame_chars.end(), fixed + kSubFrameChars);
    std::copy(box.colors.begin(), box.colors.end(), fixed + kSubColors);
    Byte(RecordSubmenu);
    bytes_.insert(bytes_.end(), fixed, fixed + SubmenuSize(version_));
    String(box.header);

    if (box.options) {
      uint8_t options[kOptSize] = {};
      options[kOptUnused] = box.options->unused;
      options[kOptExplode] = box.options->explode;
      options[kOptShadow] = box.options->shadow;
      options[kOptSound] = box.options->sound;
      options[kOptDelay] = static_cast<uint8_t>(box.options->delay);
      options[kOptDelay + 1] = static_cast<uint8_t>(box.options->delay >> 8);
      Byte(RecordWindowOptions);
      bytes_.insert(bytes_.end(), options, options + kOptSize);
    }

    for (const SourceItem& item : box.items) {
      uint8_t fixed_item[kItemSize] = {};
      fixed_item[kItemPosition] = item.position;
      fixed_item[kItemHotIndex] = item.hot_index;
      for (int k = 0; k < 4; ++k)
        fixed_item[kItemKey + static_cast<size_t>(k)] = static_cast<uint8_t>(item.key >> (8 * k));
      Byte(RecordItem);
      bytes_.insert(bytes_.end(), fixed_item, fixed_item + kItemSize);
      String(item.text);
      String(item.help);
      if (item.child) Box(*item.child);
    }
    Byte(RecordEndSubmenu);
  }

 private:
  int version_;
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> WriteMenuLibrary(const LibrarySource& source) {
  Writer w(source.version);
  w.bytes().assign(kHeaderSize, 0);
  const std::string_view signature = source.version == 1 ? kSignatureV1 : kSignatureV2;
  uint8_t field[kSignatureSize] = {static_cast<uint8_t>(signature.size())};
  std::copy(signature.begin(), signature.end(), field + 1);
  w.PutAt(kSignatureOffset, field, kSignatureSize);

  for (size_t i = 0; i < source.menus.size() && i < kIndexEntries; ++i) {
    const SourceMenu& menu = source.menus[i];
    uint8_t entry[kIndexEntrySize] = {static_cast<uint8_t>(menu.name.size())};
    std::copy_n(menu.name.begin(), std::min(menu.name.size(), kMaxNameLength),
                entry + kEntryName + 1);
    const auto offset = static_cast<uint32_t>(w.bytes().size());
    for (int k = 0; k < 4; ++k)
      entry[kEntryStreamOffset + static_cast<size_t>(k)] = static_cast<uint8_t>(offset >> (8 * k));
    w.PutAt(kIndexOffset + i * kIndexEntrySize, entry, kIndexEntrySize);

    w.Byte(RecordStartMenu);
    w.String(menu.exit_keys);
    w.Box(menu.root);
    w.Byte(RecordEndMenu);
  }
  return std::move(w.bytes());
}

}  // namespace qcolor::menuc
