#include "clrtool/scheme_text.h"

// toml++ is compiled into this file alone, without exceptions: a parse gives a result that
// holds either the tables or the error.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "clrtool/scheme_words.h"
#include "platform/cp437.h"
#include "scheme/color_names.h"
#include "scheme/menu_items.h"

namespace qcolor::clrtool {
namespace {

// The runs of bytes that no element owns, by their key in the [bytes] table.
struct SpareBytes {
  std::string_view key;
  size_t offset, count;
  std::string_view comment;
};
using enum ColorSlot;
constexpr SpareBytes kSpareBytes[] = {
    {"lead_byte", Offset(LeadByte), 1, ""},
    {"signature", Offset(Signature), 8, ""},
    {"reserved_61", Offset(Reserved61), 3, ""},
    {"pick_list_alternates", Offset(PickColorsSlot + 4), 2,
     "pick list colours of alternate lines, plain and selected"},
    {"reserved_125", Offset(Reserved125), 2, ""},
    {"reserved_140", Offset(Reserved140), 1, ""},
    {"reserved_148", Offset(Reserved148), 4, ""},
};
constexpr std::string_view kBytesTable = "bytes";
// The bytes of the description field after the NUL that ends its text, when not all NUL.
constexpr std::string_view kDescriptionPadding = "description_padding";
constexpr std::string_view kDescription = "description";

std::string HexList(const ColorScheme& scheme, size_t offset, size_t count) {
  if (count == 1) return CharacterCode(scheme.bytes()[offset]);
  std::string list = "[";
  for (size_t i = 0; i < count; ++i)
    list += (i ? ", " : "") + CharacterCode(scheme.bytes()[offset + i]);
  return list + "]";
}

// A TOML basic string of code page 437 text.
std::string Quoted(std::string_view cp437_text) {
  std::string out = "\"";
  for (const char c : cp437_text) {
    if (c == '"' || c == '\\') out += '\\';
    out += cp437::Utf8(static_cast<uint8_t>(c));
  }
  return out + '"';
}

std::string SwitchValue(uint8_t value) {
  return value == 0 ? "false" : value == 1 ? "true" : std::to_string(value);
}

// Lines of `key = value  # comment` with the values of one table in a column.
class TableWriter {
 public:
  void Add(std::string_view key, std::string value, std::string_view comment = {}) {
    rows_.push_back({std::string(key), std::move(value), std::string(comment)});
  }
  void WriteTo(std::string& out) {
    size_t width = 0;
    for (const Row& row : rows_) width = std::max(width, row.key.size());
    for (const Row& row : rows_) {
      out += row.key + std::string(width - row.key.size(), ' ') + " = " + row.value;
      if (!row.comment.empty()) out += "  # " + row.comment;
      out += '\n';
    }
    rows_.clear();
  }

 private:
  struct Row {
    std::string key, value, comment;
  };
  std::vector<Row> rows_;
};

std::string ElementValue(const MenuEntry& item, const ColorScheme& scheme, std::string& comment) {
  const uint8_t value = scheme[*item.slot];
  if (item.kind != ItemKind::DesktopCharacter) return '"' + AttributeWords(value) + '"';
  if (value != 0 && value != ' ') comment = cp437::Utf8(value);
  return CharacterCode(value);
}

// The length byte, the characters and the spare byte of the signature, with its text when
// that reads as text.
std::string SignatureComment(const ColorScheme& scheme) {
  const std::string text = scheme.SignatureText();
  const bool readable =
      std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
  return readable ? "\"" + text + "\"" : "length byte, seven characters, spare byte";
}

const MenuEntry& SwitchItem(ItemKey key) {
  return *FindMenuEntry(key);
}

}  // namespace

std::string SchemeToText(const ColorScheme& scheme, std::string_view from) {
  std::string out;
  out += "# A colour scheme of qcolor, exported by clrtool from ";
  out += from;
  out +=
      ".\n"
      "# `clrtool import` makes a colour file of it again.\n"
      "#\n"
      "# A colour is \"FOREGROUND on BACKGROUND\", in any case, with \"blinking\" in front\n"
      "# when it blinks (some terminals show a bright background instead), or the byte of\n"
      "# the attribute (0x1E is YELLOW on BLUE).  Foregrounds are BLACK, BLUE, GREEN, CYAN,\n"
      "# RED, MAGENTA, BROWN, LIGHTGRAY, DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN,\n"
      "# LIGHTRED, LIGHTMAGENTA (or LIGHTMAGEN), YELLOW and WHITE; backgrounds are the first\n"
      "# eight.  An element left out takes its built-in colour.\n\n";

  TableWriter table;
  table.Add(kDescription, Quoted(scheme.DescriptionText()));
  for (const ItemKey key : {ItemKey::WindowShadow, ItemKey::ChiselShade}) {
    const MenuEntry& item = SwitchItem(key);
    table.Add(item.id, SwitchValue(scheme[*item.slot]));
  }
  table.WriteTo(out);

  for (const ReaderScreen& screen : ReaderScreens()) {
    out += "\n[" + std::string(screen.id) + "]  # " + std::string(screen.name) + '\n';
    for (const MenuEntry& item : ScreenElements(screen)) {
      std::string comment;
      std::string value = ElementValue(item, scheme, comment);
      table.Add(item.id, std::move(value), comment);
    }
    table.WriteTo(out);
  }

  out += "\n# The bytes that no element owns, kept so that the colour file comes back as it was.\n";
  out += "[" + std::string(kBytesTable) + "]\n";
  for (const SpareBytes& spare : kSpareBytes) {
    std::string comment(spare.comment);
    if (spare.offset == Offset(Signature)) comment = SignatureComment(scheme);
    table.Add(spare.key, HexList(scheme, spare.offset, spare.count), comment);
  }
  const size_t text_end = kDescriptionAt + scheme.DescriptionText().size() + 1;
  const size_t field_end = kDescriptionAt + kDescriptionSize;
  if (text_end < field_end && std::any_of(scheme.data() + text_end, scheme.data() + field_end,
                                          [](uint8_t b) { return b; })) {
    std::string list = HexList(scheme, text_end, field_end - text_end);
    if (list.front() != '[') list = '[' + list + ']';
    table.Add(kDescriptionPadding, list, "after the description's closing NUL");
  }
  table.WriteTo(out);
  return out;
}

namespace {

// toml++ 3.3 takes some characters for code it cannot reach when it asks whether they are
// blanks: U+00A1 to U+0499, U+2C5E to U+3057 and U+FB26 to U+FEFE, with U+3000 and U+FEFF
// the only blanks among them.  Any of them outside a string value, such as an emoji's
// variation selector in a key, would run into undefined behaviour.  So before parsing, each
// of them is swapped for a private-use character of plane 15 that the library handles, one
// code point for one so that lines and columns stay true, and swapped back in every value,
// key and message that comes out.  A text holding one of those stand-ins itself is refused.
struct Misread {
  char32_t first, last;
};
constexpr Misread kMisread[] = {{0xA1, 0x499}, {0x2C5E, 0x3057}, {0xFB26, 0xFEFE}};
constexpr char32_t kIdeographicSpace = 0x3000;  // a blank the library reads right
constexpr char32_t kStandIns = 0xF0000;

constexpr size_t StandInCount() {
  size_t n = 0;
  for (const Misread& run : kMisread) n += run.last - run.first + 1;
  return n;
}

std::optional<char32_t> StandInFor(char32_t c) {
  if (c == kIdeographicSpace) return std::nullopt;
  char32_t base = kStandIns;
  for (const Misread& run : kMisread) {
    if (c >= run.first && c <= run.last) return base + (c - run.first);
    base += run.last - run.first + 1;
  }
  return std::nullopt;
}

bool IsStandIn(char32_t c) {
  return c >= kStandIns && c < kStandIns + StandInCount();
}

char32_t Original(char32_t stand_in) {
  char32_t offset = stand_in - kStandIns;
  for (const Misread& run : kMisread) {
    if (offset <= run.last - run.first) return run.first + offset;
    offset -= run.last - run.first + 1;
  }
  return stand_in;
}

// Applies `swap` to every UTF-8 character of the text that it gives a replacement for; the
// bytes from the first one that is not UTF-8 on are kept as they are.
template <typename Swap>
std::string SwapCharacters(std::string_view text, Swap swap) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = 0;
    const size_t length = cp437::Utf8CharAt(text, pos, c);
    if (length == 0) break;
    if (const std::optional<char32_t> other = swap(c)) {
      out += cp437::EncodeUtf8(*other);
    } else {
      out.append(text.substr(pos, length));
    }
    pos += length;
  }
  out.append(text.substr(pos));
  return out;
}

std::string WithStandIns(std::string_view text) {
  return SwapCharacters(text, StandInFor);
}

std::string WithoutStandIns(std::string_view text) {
  return SwapCharacters(text, [](char32_t c) -> std::optional<char32_t> {
    if (IsStandIn(c)) return Original(c);
    return std::nullopt;
  });
}

struct Place {
  uint32_t line = 1, column = 1;
};

// Where the text first holds a stand-in character, if it does.
std::optional<Place> FirstStandIn(std::string_view text) {
  Place place;
  for (size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    const size_t length = cp437::Utf8CharAt(text, pos, c);
    if (length == 0) break;
    if (IsStandIn(c)) return place;
    pos += length;
    if (c == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return std::nullopt;
}

// A string value as the text wrote it.
std::optional<std::string> TextValue(const toml::node& node) {
  std::optional<std::string> text = node.value_exact<std::string>();
  if (text) text = WithoutStandIns(*text);
  return text;
}

std::string_view TypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "a list";
    case toml::node_type::string:
      return "text";
    case toml::node_type::integer:
      return "a number";
    case toml::node_type::floating_point:
      return "a fraction";
    case toml::node_type::boolean:
      return "true or false";
    default:
      return "a date or time";
  }
}

std::string Names(std::span<const MenuEntry> items) {
  std::string names;
  for (const MenuEntry& item : items) names += (names.empty() ? "" : ", ") + std::string(item.id);
  return names;
}

// Reads the text's tables into the scheme and notes every fault with its place.
class Reader {
 public:
  Reader(const std::string& file, ColorScheme& scheme, std::vector<std::string>& errors)
      : file_(file), scheme_(scheme), errors_(errors) {}

  void Root(const toml::table& root) {
    const toml::node* bytes = nullptr;
    for (auto&& [key, node] : root) {
      const std::string name(key.str());
      if (name == kBytesTable) {
        bytes = &node;
      } else if (name == kDescription) {
        ReadDescription(node);
      } else if (const MenuEntry* item = SwitchNamed(name)) {
        Switch(*item, node);
      } else if (const ReaderScreen* screen = ScreenNamed(name)) {
        Screen(*screen, node);
      } else {
        Fault(key.source(), name,
              "the format has no such key; the keys of the top are " + TopKeys());
      }
    }
    // The description's padding follows its text, so it is placed after it.
    if (bytes != nullptr) Bytes(*bytes);
    // The tables hold their keys in sorted order; faults are told in the order of the text.
    std::stable_sort(faults_.begin(), faults_.end(),
                     [](const Located& a, const Located& b) { return a.where < b.where; });
    for (Located& fault : faults_) errors_.push_back(std::move(fault.text));
  }

 private:
  void Fault(const toml::source_region& where, std::string_view path, const std::string& what) {
    faults_.push_back({where.begin, file_ + ':' + std::to_string(where.begin.line) + ':' +
                                        std::to_string(where.begin.column) + ": " +
                                        WithoutStandIns(path) + ": " + what});
  }
  void Expected(const toml::node& node, std::string_view path, std::string_view what) {
    Fault(node.source(), path,
          "expected " + std::string(what) + ", found " + std::string(TypeName(node)));
  }

  static const MenuEntry* SwitchNamed(std::string_view name) {
    for (const ItemKey key : {ItemKey::WindowShadow, ItemKey::ChiselShade})
      if (FindMenuEntry(key)->id == name) return FindMenuEntry(key);
    return nullptr;
  }
  static const ReaderScreen* ScreenNamed(std::string_view name) {
    for (const ReaderScreen& screen : ReaderScreens())
      if (screen.id == name) return &screen;
    return nullptr;
  }
  static std::string TopKeys() {
    std::string keys = std::string(kDescription) + ", window_shadow, chisel_shade";
    for (const ReaderScreen& screen : ReaderScreens()) keys += ", " + std::string(screen.id);
    return keys + " and " + std::string(kBytesTable);
  }

  // A byte: a number from 0 to 255.
  std::optional<uint8_t> Byte(const toml::node& node, std::string_view path) {
    const std::optional<int64_t> value = node.value_exact<int64_t>();
    if (!value) {
      Expected(node, path, "a byte (0 to 255, such as 0x1E)");
    } else if (*value < 0 || *value > 255) {
      Fault(node.source(), path, std::to_string(*value) + " is not a byte (0 to 255)");
    } else {
      return static_cast<uint8_t>(*value);
    }
    return std::nullopt;
  }

  void ReadDescription(const toml::node& node) {
    const std::optional<std::string> text = TextValue(node);
    if (!text) return Expected(node, kDescription, "text");
    const std::optional<std::string> cp437 = cp437::FromUtf8(*text);
    if (!cp437) {
      Fault(node.source(), kDescription,
            "holds a character that the colour file cannot store (code page 437)");
    } else if (cp437->size() > kDescriptionSize) {
      Fault(node.source(), kDescription,
            "is " + std::to_string(cp437->size()) + " characters long; at most " +
                std::to_string(kDescriptionSize) + " fit");
    } else {
      scheme_.SetDescription(*cp437);
    }
  }

  void Switch(const MenuEntry& item, const toml::node& node) {
    if (const std::optional<bool> on = node.value_exact<bool>()) {
      scheme_[*item.slot] = *on ? 1 : 0;
    } else if (node.is_integer()) {
      if (const std::optional<uint8_t> byte = Byte(node, item.id)) scheme_[*item.slot] = *byte;
    } else {
      Expected(node, item.id, "true or false");
    }
  }

  void Screen(const ReaderScreen& screen, const toml::node& node) {
    const toml::table* table = node.as_table();
    if (table == nullptr) return Expected(node, screen.id, "a table of elements");
    const std::span<const MenuEntry> elements = ScreenElements(screen);
    for (auto&& [key, value] : *table) {
      const std::string path = std::string(screen.id) + '.' + std::string(key.str());
      const std::string_view name = key.str();
      const auto item = std::find_if(elements.begin(), elements.end(),
                                     [name](const MenuEntry& i) { return i.id == name; });
      if (item == elements.end()) {
        Fault(key.source(), path,
              "the format has no such key; the elements of " + std::string(screen.name) + " are " +
                  Names(elements));
      } else if (item->kind == ItemKind::DesktopCharacter) {
        DesktopCharacter(*item, value, path);
      } else {
        Colour(*item, value, path);
      }
    }
  }

  void Colour(const MenuEntry& item, const toml::node& node, const std::string& path) {
    if (node.is_integer()) {
      if (const std::optional<uint8_t> byte = Byte(node, path)) scheme_[*item.slot] = *byte;
      return;
    }
    const std::optional<std::string> words = TextValue(node);
    if (!words) return Expected(node, path, "a colour (\"YELLOW on BLUE\" or 0x1E)");
    if (const std::optional<uint8_t> attr = ParseAttributeWords(*words)) {
      scheme_[*item.slot] = *attr;
    } else {
      Fault(node.source(), path,
            '"' + *words + "\" is not a colour; " + std::string(AttributeWordsHint()));
    }
  }

  // A character code, or the character itself as its code page 437 glyph.
  void DesktopCharacter(const MenuEntry& item, const toml::node& node, const std::string& path) {
    if (node.is_integer()) {
      if (const std::optional<uint8_t> byte = Byte(node, path)) scheme_[*item.slot] = *byte;
      return;
    }
    const std::optional<std::string> text = TextValue(node);
    const std::optional<std::string> glyph = text ? cp437::FromUtf8(*text) : std::nullopt;
    if (glyph && glyph->size() == 1) {
      scheme_[*item.slot] = static_cast<uint8_t>((*glyph)[0]);
    } else if (text) {
      Fault(node.source(), path,
            '"' + *text + "\" is not one character of code page 437; write its code, such as 0xB1");
    } else {
      Expected(node, path, "a character code (0xB1) or the character (\"\u2592\")");
    }
  }

  void Bytes(const toml::node& node) {
    const toml::table* table = node.as_table();
    if (table == nullptr) return Expected(node, kBytesTable, "a table of bytes");
    for (auto&& [key, value] : *table) {
      const std::string path = std::string(kBytesTable) + '.' + std::string(key.str());
      const auto spare =
          std::find_if(std::begin(kSpareBytes), std::end(kSpareBytes),
                       [name = key.str()](const SpareBytes& s) { return s.key == name; });
      if (spare != std::end(kSpareBytes)) {
        ByteRun(value, path, spare->offset, spare->count, spare->count);
      } else if (key.str() == kDescriptionPadding) {
        const size_t start = kDescriptionAt + scheme_.DescriptionText().size() + 1;
        const size_t end = kDescriptionAt + kDescriptionSize;
        const size_t room = start < end ? end - start : 0;
        ByteRun(value, path, start, 1, room);
      } else {
        std::string keys;
        for (const SpareBytes& s : kSpareBytes) keys += std::string(s.key) + ", ";
        Fault(key.source(), path,
              "the format has no such key; the keys of [bytes] are " + keys +
                  std::string(kDescriptionPadding));
      }
    }
  }

  // One byte, or a list of `least` to `most` bytes, stored from `offset` on.
  void ByteRun(const toml::node& node, const std::string& path, size_t offset, size_t least,
               size_t most) {
    if (most == 1 && node.is_integer()) {
      if (const std::optional<uint8_t> byte = Byte(node, path)) scheme_.bytes()[offset] = *byte;
      return;
    }
    const toml::array* list = node.as_array();
    const std::string wanted = least == most
                                   ? "a list of " + std::to_string(most) + " bytes"
                                   : "a list of at most " + std::to_string(most) + " bytes";
    if (list == nullptr) return Expected(node, path, most == 1 ? "a byte" : wanted);
    if (list->size() < least || list->size() > most) {
      Fault(node.source(), path, "expected " + wanted + ", found " + std::to_string(list->size()));
      return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      if (const std::optional<uint8_t> byte = Byte(*list->get(i), path))
        scheme_.bytes()[offset + i] = *byte;
    }
  }

  struct Located {
    toml::source_position where;
    std::string text;
  };

  const std::string& file_;
  ColorScheme& scheme_;
  std::vector<std::string>& errors_;
  std::vector<Located> faults_;
};

}  // namespace

bool SchemeFromText(std::string_view text, const std::string& file, ColorScheme& scheme,
                    std::vector<std::string>& errors) {
  const size_t errors_before = errors.size();
  if (const std::optional<Place> place = FirstStandIn(text)) {
    errors.push_back(file + ':' + std::to_string(place->line) + ':' +
                     std::to_string(place->column) +
                     ": holds a private-use character (U+F0000 and on) that a scheme text "
                     "cannot hold");
    return false;
  }
  toml::parse_result parsed = toml::parse(WithStandIns(text), file);
  if (!parsed) {
    const toml::parse_error& error = parsed.error();
    errors.push_back(file + ':' + std::to_string(error.source().begin.line) + ':' +
                     std::to_string(error.source().begin.column) + ": " +
                     WithoutStandIns(error.description()));
    return false;
  }
  Reader(file, scheme, errors).Root(parsed.table());
  return errors.size() == errors_before;
}

}  // namespace qcolor::clrtool
