// The colour scheme: one record of 154 bytes holding every colour the user can change.
// The colour file is this record written byte for byte, so the offsets below are also the
// file's layout:
//
//   0      LeadByte      carried unchanged
//   1..8   Signature     length byte, up to 7 characters ("CO4.01"), spare byte (kept)
//   9..58  Description   text padded with NUL bytes, no length byte
//   59..   colour slots, the three colour arrays, flags and reserved bytes (below)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qcolor {

// Offsets of the record's fields; the names of the colour slots end in Attr.  A slot is a
// type of its own, so that an offset cannot be taken for a menu item key, nor a key for it.
enum class ColorSlot : uint8_t {
  LeadByte = 0,
  Signature = 1,
  Description = 9,
  ReaderBarAttr = 59,
  ReaderKeywordAttr = 60,
  Reserved61 = 61,
  Reserved62 = 62,
  Reserved63 = 63,
  MsgListFrameAttr = 64,
  MsgListTitleAttr = 65,
  MsgListHeaderAttr = 66,
  MsgListTextAttr = 67,
  MsgListBarAttr = 68,
  MsgListAreaAttr = 69,
  MsgListNumberAttr = 70,
  MsgListDateAttr = 71,
  MsgListFromAttr = 72,
  MsgListToAttr = 73,
  MsgListSubjectAttr = 74,
  MsgListDirectAttr = 75,
  MsgListMarkAttr = 76,
  MsgListPromptAttr = 77,
  MsgListErrorAttr = 78,
  ReaderHeaderAttr = 79,
  ReaderAuthorAttr = 80,
  ReaderRecipientAttr = 81,
  ReaderDateAttr = 82,
  ReaderSubjectAttr = 83,
  ReaderAreaAttr = 84,
  ReaderCounterAttr = 85,
  ReaderLineAttr = 86,
  ReaderBarInfoAttr = 87,
  ReaderBackAttr = 88,
  ReaderTextAttr = 89,
  ReaderQuoteAttr = 90,
  ReaderKludgeAttr = 91,
  ReaderIconAttr = 92,
  EditorFrameAttr = 93,
  EditorTitleAttr = 94,
  EditorTextAttr = 95,
  EditorStatusAttr = 96,
  EditorErrorAttr = 97,
  EditorControlAttr = 98,
  DialogPromptAttr = 99,
  DialogFieldAttr = 100,
  DialogActiveAttr = 101,
  DialogBodyAttr = 102,
  DialogFrameAttr = 103,
  DialogTitleAttr = 104,
  DialogProtectedAttr = 105,
  DialogOkAttr = 106,
  DialogCancelAttr = 107,
  MenuColorsSlot = 108,  // 8 bytes, the MenuColors array
  PickColorsSlot = 116,  // 7 bytes, the PickColors array
  PickIconAttr = 123,
  PickIcon1Attr = 124,
  Reserved125 = 125,
  Reserved126 = 126,
  HelpColorsSlot = 127,  // 8 bytes, the HelpColors array
  MsgBoxFrameAttr = 135,
  MsgBoxTextAttr = 136,
  MsgBoxTitleAttr = 137,
  StatusLineAttr = 138,
  DesktopAttr = 139,
  Reserved140 = 140,
  DesktopChar = 141,
  ViewerTextAttr = 142,
  ViewerHeaderAttr = 143,
  ViewerBarAttr = 144,
  ViewerIconAttr = 145,
  NewFilesFlagAttr = 146,
  NewBulletinsFlagAttr = 147,
  Reserved148 = 148,
  Reserved149 = 149,
  Reserved150 = 150,
  Reserved151 = 151,
  WindowShadow = 152,
  ChiselShade = 153,
};

constexpr size_t Offset(ColorSlot slot) {
  return static_cast<size_t>(slot);
}
// Where the signature and the description start in the record.
inline constexpr size_t kSignatureAt = Offset(ColorSlot::Signature);
inline constexpr size_t kDescriptionAt = Offset(ColorSlot::Description);
// The byte `index` places after `slot`: entry `index` of a colour array (MenuColorsSlot + 3),
// or a byte within a field (Signature + 1).
constexpr ColorSlot operator+(ColorSlot slot, size_t index) {
  return static_cast<ColorSlot>(Offset(slot) + index);
}

inline constexpr size_t kColorSchemeSize = 154;
inline constexpr size_t kDescriptionSize = 50;
inline constexpr size_t kMenuColorCount = 8;
inline constexpr size_t kPickColorCount = 7;
inline constexpr size_t kHelpColorCount = 8;
inline constexpr std::string_view kCurrentSignature = "CO4.01";

class ColorScheme {
 public:
  // The built-in defaults.
  ColorScheme();

  uint8_t& operator[](ColorSlot slot) { return bytes_[Offset(slot)]; }
  uint8_t operator[](ColorSlot slot) const { return bytes_[Offset(slot)]; }
  // The record as the colour file holds it, byte by byte.
  std::array<uint8_t, kColorSchemeSize>& bytes() { return bytes_; }
  const std::array<uint8_t, kColorSchemeSize>& bytes() const { return bytes_; }
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  // Where a slot lies in the record: the first byte of a colour array starting there.
  uint8_t* At(ColorSlot slot) { return bytes_.data() + Offset(slot); }
  const uint8_t* At(ColorSlot slot) const { return bytes_.data() + Offset(slot); }
  static constexpr size_t size() { return kColorSchemeSize; }

  // The signature as its length byte gives it (at most 7 characters).
  std::string SignatureText() const;
  void SetSignature(std::string_view text);
  // The description up to its first NUL, at most 50 characters.
  std::string DescriptionText() const;
  // NUL-fills the field and copies at most 50 characters of the text into it.
  void SetDescription(std::string_view text);

 private:
  std::array<uint8_t, kColorSchemeSize> bytes_;
};

// "NO " for 0, "YES" for any other value: the endings of the two toggle items.
std::string_view YesNoText(uint8_t flag);

}  // namespace qcolor
