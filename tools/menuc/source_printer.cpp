/*
 * Turns a library description held in memory into menu source text. FormatMenuSource writes the
 * version and then each menu, handing the root box to Box, which calls itself for a box that opens
 * from an item. They append to one string, so the order of the calls is the order of the text. The
 * small helpers return one formatted value each and keep no state.
 */
#include "source_printer.h"

#include <cstdio>

namespace qcolor::menuc {
namespace {

std::string Hex(uint8_t value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", value);
  return buffer;
}

// Printable ASCII stands as it is; every other byte as \xHH, so nothing depends on how a
// terminal shows code page 437.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed, and would
    // print as more than two hex digits.
    const auto byte = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
      out += buffer;
    }
  }
  return out + "\"";
}

std::string Flag(uint8_t value) {
  // A value other than 0 or 1 is written as its number, so that it is not flattened to "on".
  return value == 0 ? "off" : value == 1 ? "on" : std::to_string(value);
}

// The item text with its hot letter marked by &, or plain with an explicit hot index when
// the index does not point at a letter of the text that & can mark.
std::string ItemText(const SourceItem& item, bool& needs_hot) {
  std::string marked;
  const size_t hot = item.hot_index;
  // The index counts from 1, and 0 means no hot letter. "Open" with 1 gives "&Open"; "A&B" with 2
  // gives "A&&B" and leaves the caller to write `hot 2`, since an & before the doubled one would
  // be ambiguous.
  needs_hot = hot != 0 && (hot > item.text.size() || item.text[hot - 1] == '&');
  for (size_t i = 0; i < item.text.size(); ++i) {
    if (!needs_hot && i + 1 == hot) marked += '&';
    marked += item.text[i];
    if (item.text[i] == '&') marked += '&';
  }
  return Quote(marked);
}

void Box(const SourceBox& box, int depth, int version, std::string& out) {
  const std::string pad(static_cast<size_t>(depth) * 2, ' ');
  const std::string in = pad + "  ";
  out += pad + "box" + (box.header.empty() ? "" : " " + Quote(box.header)) + "\n";
  out += in + "at " + std::to_string(box.left) + " " + std::to_string(box.top) + "\n";
  out += in + "corner " + std::to_string(box.right) + " " + std::to_string(box.bottom) + "\n";
  out += in + "help-row " + std::to_string(box.help_row) + "\n";
  out += in + (box.orientation == HorizontalMenu ? "horizontal" : "vertical") + "\n";
  if (box.orientation != VerticalMenu && box.orientation != HorizontalMenu)
    out += in + "# orientation byte " + std::to_string(box.orientation) + " reads as vertical\n";

  out += in + "frame";
  if (box.frame_chars == kSingleFrame) {
    out += " single";
  } else if (box.frame_chars == kDoubleFrame) {
    out += " double";
  } else if (box.frame_chars == kNoFrameChars) {
    out += " none";
  } else {
    for (const uint8_t c : box.frame_chars) out += " " + Hex(c);
  }
  out += "\n" + in + "colors";
  for (size_t i = 0; i < (version == 1 ? 6u : 8u); ++i) out += " " + Hex(box.colors[i]);
  out += "\n";

  if (box.options) {
    const WindowOptions& o = *box.options;
    out += in + "window explode " + Flag(o.explode) + " shadow " + Flag(o.shadow) + " sound " +
           Flag(o.sound) + " delay " + std::to_string(o.delay);
    if (o.unused != 0) out += " unused " + std::to_string(o.unused);
    out += "\n";
  }

  for (const SourceItem& item : box.items) {
    bool needs_hot = false;
    out += in + "item " + ItemText(item, needs_hot) + " at " + std::to_string(item.position) +
           " key " + std::to_string(item.key);
    // ItemText has set needs_hot by now, while the item line was being built.
    if (needs_hot) out += " hot " + std::to_string(item.hot_index);
    if (!item.help.empty()) out += " help " + Quote(item.help);
    out += "\n";
    // The child must follow its item's line directly, as that position alone ties the two
    // together. With the root at depth 1, items are indented four spaces and a child box six.
    if (item.child) Box(*item.child, depth + 2, version, out);
  }
  out += pad + "end\n";
}

}  // namespace

std::string FormatMenuSource(const LibrarySource& source) {
  std::string out = "version " + std::to_string(source.version) + "\n";
  for (const SourceMenu& menu : source.menus) {
    out += "\nmenu " + Quote(menu.name) + "\n";
    if (!menu.exit_keys.empty()) {
      out += "  exit";
      for (const char c : menu.exit_keys) out += " " + std::to_string(static_cast<uint8_t>(c));
      out += "\n";
    }
    Box(menu.root, 1, source.version, out);
    out += "end\n";
  }
  return out;
}

}  // namespace qcolor::menuc
