// A small ANSI terminal for the renderer tests: it runs the bytes the renderer writes
// (cursor moves, SGR, the alternate character set, UTF-8 text, clear, cursor modes) and
// keeps each cell's text and pen, so a test compares what a terminal would show.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qcolor::test {

class MiniTerminal {
 public:
  struct Sgr {
    std::string fg, bg;  // the SGR parameters that set them ("33", "38;5;130")
    bool bold = false, underline = false, blink = false, reverse = false;
    bool operator==(const Sgr&) const = default;
  };
  struct Cell {
    std::string text = " ";
    bool acs = false;
    Sgr sgr;
  };

  MiniTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns * rows)) {}

  void Run(std::string_view bytes);

  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  bool CursorVisible() const { return cursor_visible_; }
  int CursorShape() const { return cursor_shape_; }
  // Anything the terminal did not understand; a test expects none.
  const std::string& Unknown() const { return unknown_; }

  // The pen an SGR sequence sets, from the reset state.
  static Sgr Parse(std::string_view sgr_sequence);

 private:
  size_t Index(int row, int col) const {
    return static_cast<size_t>((row - 1) * columns_ + col - 1);
  }
  void Csi(std::string_view params, char final);
  static void ApplySgr(Sgr& s, std::string_view params);
  void Put(std::string text);
  void Clamp();

  int columns_, rows_;
  std::vector<Cell> cells_;
  int row_ = 1, col_ = 1;
  Sgr sgr_;
  bool acs_ = false;
  bool cursor_visible_ = true;
  int cursor_shape_ = 0;
  std::string unknown_;
};

inline std::vector<int> SplitNumbers(std::string_view s) {
  std::vector<int> out(1, 0);
  for (char c : s) {
    if (c == ';')
      out.push_back(0);
    else
      out.back() = out.back() * 10 + (c - '0');
  }
  return out;
}

inline void MiniTerminal::Run(std::string_view b) {
  size_t i = 0;
  while (i < b.size()) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1B) {
      if (i + 1 < b.size() && b[i + 1] == '[') {
        size_t j = i + 2;
        while (j < b.size() && !(b[j] >= 0x40 && b[j] <= 0x7E)) ++j;
        if (j >= b.size()) {
          unknown_ += b.substr(i);
          return;
        }
        Csi(b.substr(i + 2, j - i - 2), b[j]);
        i = j + 1;
      } else if (i + 2 < b.size() && b[i + 1] == '(') {
        acs_ = b[i + 2] == '0';
        i += 3;
      } else {
        unknown_ += "ESC";
        ++i;
      }
    } else if (c == '\r') {
      col_ = 1;
      ++i;
    } else if (c == '\n') {
      row_ = std::min(row_ + 1, rows_);
      ++i;
    } else if (c == '\b') {
      col_ = std::max(col_ - 1, 1);
      ++i;
    } else if (c == 0x0E || c == 0x0F) {  // shift out and in: the alternate set on and off
      acs_ = c == 0x0E;
      ++i;
    } else if (c < 0x20) {
      unknown_ += "C0";
      ++i;
    } else {
      size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      Put(std::string(b.substr(i, n)));
      i += n;
    }
  }
}

inline void MiniTerminal::Put(std::string text) {
  Cell& cell = cells_[Index(row_, col_)];
  cell.text = std::move(text);
  cell.acs = acs_;
  cell.sgr = sgr_;
  if (col_ < columns_) ++col_;  // auto-wrap is off: the cursor stays at the last column
}

inline void MiniTerminal::Clamp() {
  row_ = std::clamp(row_, 1, rows_);
  col_ = std::clamp(col_, 1, columns_);
}

inline void MiniTerminal::Csi(std::string_view params, char final) {
  if (!params.empty() && params[0] == '?') {
    if (params == "?25" && (final == 'l' || final == 'h')) {
      cursor_visible_ = final == 'h';
    } else {
      unknown_ += "CSI" + std::string(params) + final;
    }
    return;
  }
  if (final == 'q' && !params.empty() && params.back() == ' ') {
    cursor_shape_ = SplitNumbers(params.substr(0, params.size() - 1))[0];
    return;
  }
  const std::vector<int> p = SplitNumbers(params);
  const int n = std::max(p[0], 1);
  switch (final) {
    case 'H':
      row_ = n;
      col_ = p.size() > 1 ? std::max(p[1], 1) : 1;
      break;
    case 'A':
      row_ -= n;
      break;
    case 'B':
      row_ += n;
      break;
    case 'C':
      col_ += n;
      break;
    case 'D':
      col_ -= n;
      break;
    case 'G':
      col_ = n;
      break;
    case 'J':
      if (p[0] == 2)
        for (Cell& c : cells_) c = Cell{" ", false, sgr_};
      else
        unknown_ += "J";
      break;
    case 'm':
      ApplySgr(sgr_, params);
      break;
    default:
      unknown_ += "CSI" + std::string(params) + final;
  }
  Clamp();
}

inline void MiniTerminal::ApplySgr(Sgr& s, std::string_view params) {
  const std::vector<int> p = SplitNumbers(params);
  for (size_t k = 0; k < p.size(); ++k) {
    const int v = p[k];
    if (v == 0)
      s = Sgr{};
    else if (v == 1)
      s.bold = true;
    else if (v == 4)
      s.underline = true;
    else if (v == 5)
      s.blink = true;
    else if (v == 7)
      s.reverse = true;
    else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
      s.fg = std::to_string(v);
    else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107))
      s.bg = std::to_string(v);
    else if (v == 38 || v == 48) {
      std::string& target = v == 38 ? s.fg : s.bg;
      const size_t count = p.at(k + 1) == 5 ? 2 : 4;
      target = std::to_string(v);
      for (size_t j = 1; j <= count; ++j) target += ";" + std::to_string(p.at(k + j));
      k += count;
    }
  }
}

inline MiniTerminal::Sgr MiniTerminal::Parse(std::string_view seq) {
  Sgr s;
  if (seq.size() >= 3) ApplySgr(s, seq.substr(2, seq.size() - 3));
  return s;
}

}  // namespace qcolor::test
