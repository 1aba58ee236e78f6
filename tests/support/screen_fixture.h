// Golden screens: a rectangle of the screen as text (each row its glyphs, then its
// attributes in hex), compared with a fixture file under tests/fixtures/.  A mismatch names
// every cell that differs.  With QCOLOR_REFRESH_FIXTURES set in the environment the file is
// written instead (the build target sample_fixtures does that); look at the difference
// before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace qcolor::test {

// Rows "g<row> |<glyphs>|" and "a<row> <attribute> ...", columns from area.left.
inline std::string AreaText(const Screen& screen, const Rect& area) {
  std::ostringstream out;
  char number[8];
  for (int row = area.top; row <= area.bottom; ++row) {
    std::snprintf(number, sizeof number, "%02d", row);
    out << 'g' << number << " |";
    for (int col = area.left; col <= area.right; ++col) out << cp437::Utf8(screen.At(row, col).ch);
    out << "|\na" << number;
    for (int col = area.left; col <= area.right; ++col) {
      std::snprintf(number, sizeof number, " %02X", screen.At(row, col).attr);
      out << number;
    }
    out << '\n';
  }
  return out.str();
}

// The cells of an AreaText, row after row; what does not read as one is left out.
inline std::vector<Cell> CellsOfAreaText(const std::string& text) {
  std::vector<Cell> cells;
  std::istringstream in(text);
  std::string glyph_line, attr_line;
  while (std::getline(in, glyph_line)) {
    if (glyph_line.empty() || glyph_line[0] != 'g') continue;
    if (!std::getline(in, attr_line)) break;
    const size_t open = glyph_line.find('|'), close = glyph_line.rfind('|');
    if (open == std::string::npos || close <= open) continue;
    std::vector<uint8_t> glyphs;
    const std::string utf8 = glyph_line.substr(open + 1, close - open - 1);
    for (size_t pos = 0; pos < utf8.size();) {
      char32_t code = 0;
      const size_t length = cp437::Utf8CharAt(utf8, pos, code);
      if (length == 0) break;
      glyphs.push_back(cp437::FromUnicode(code).value_or('?'));
      pos += length;
    }
    std::istringstream attrs(attr_line.substr(3));
    for (uint8_t ch : glyphs) {
      unsigned attr = 0;
      attrs >> std::hex >> attr;
      cells.push_back(Cell{ch, static_cast<uint8_t>(attr)});
    }
  }
  return cells;
}

inline std::optional<std::string> ReadFixture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares the area of the screen with the fixture (a path under tests/fixtures/).
inline void ExpectAreaMatchesFixture(const Screen& screen, const Rect& area,
                                     const std::string& fixture, const std::string& heading) {
  const std::string path = std::string(QCOLOR_FIXTURES) + "/" + fixture;
  const std::string actual = heading + AreaText(screen, area);
  if (std::getenv("QCOLOR_REFRESH_FIXTURES") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  const std::optional<std::string> expected = ReadFixture(path);
  ASSERT_TRUE(expected.has_value()) << path << " is missing: build the target sample_fixtures";
  if (*expected == actual) return;
  const std::vector<Cell> want = CellsOfAreaText(*expected), got = CellsOfAreaText(actual);
  std::ostringstream diff;
  const int width = area.Width();
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const Cell w = i < want.size() ? want[i] : Cell{0, 0};
    const Cell g = i < got.size() ? got[i] : Cell{0, 0};
    if (w == g) continue;
    char line[96];
    std::snprintf(line, sizeof line,
                  "  row %d column %d: expected %02X in %02X, drawn %02X in %02X\n",
                  area.top + static_cast<int>(i) / width, area.left + static_cast<int>(i) % width,
                  w.ch, w.attr, g.ch, g.attr);
    diff << line;
  }
  ADD_FAILURE() << path << " differs from the screen (character in attribute, hex):\n"
                << (diff.str().empty() ? std::string("  (only its heading or layout)\n")
                                       : diff.str());
}

}  // namespace qcolor::test
