#include "platform/terminal/pen_codes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qcolor {
namespace {

Pen BlankLook(Pen p) {
  p.fg = -1;
  p.bold = false;
  return p;
}

// A number for each pen that differs from every other pen's: colours from -1, then the
// four attributes.
size_t PenKey(const Pen& p) {
  return ((static_cast<size_t>(p.fg + 1) * 9 + static_cast<size_t>(p.bg + 1)) * 2 + p.bold) * 8 +
         (p.blink ? 4 : 0) + (p.underline ? 2 : 0) + (p.reverse ? 1 : 0);
}
constexpr size_t kPenKeys = size_t{17} * 9 * 2 * 8;

}  // namespace

uint8_t PenCodes::BitsOf(const Pen& p) {
  return static_cast<uint8_t>((p.bold ? Bold : 0) | (p.underline ? Underline : 0) |
                              (p.blink ? Blink : 0) | (p.reverse ? Reverse : 0) |
                              (p.fg >= 0 ? Fg : 0) | (p.bg >= 0 ? Bg : 0));
}

PenCodes::PenCodes(ColorDepth depth) : depth_(depth) {
  // The first attribute with each pen (and each look of a blank) names it.
  std::array<int16_t, kPenKeys> first_pen, first_blank;
  first_pen.fill(-1);
  first_blank.fill(-1);
  for (size_t a = 0; a < 256; ++a) {
    pens_[a] = PenFor(static_cast<uint8_t>(a), depth);
    int16_t& pen = first_pen[PenKey(pens_[a])];
    int16_t& blank = first_blank[PenKey(BlankLook(pens_[a]))];
    if (pen < 0) pen = static_cast<int16_t>(a);
    if (blank < 0) blank = static_cast<int16_t>(a);
    pen_ids_[a] = static_cast<uint8_t>(pen);
    blank_ids_[a] = static_cast<uint8_t>(blank);
    pen_bits_[a] = BitsOf(pens_[a]);
  }
  // The parameters of each colour, as AppendPenChange spells them.
  const auto param = [depth](Pen to, ColorParam& out) {
    std::string sgr;
    const Pen from;
    AppendPenChange(&from, to, depth, sgr);
    const std::string text = sgr.substr(2, sgr.size() - 3);
    out.size = static_cast<uint8_t>(std::min(text.size(), out.text.size()));
    std::memcpy(out.text.data(), text.data(), out.size);
  };
  for (int c = 0; c < 16; ++c) {
    Pen fg;
    fg.fg = static_cast<int8_t>(c);
    param(fg, fg_params_[static_cast<size_t>(c)]);
    if (c < 8) {
      Pen bg;
      bg.bg = static_cast<int8_t>(c);
      param(bg, bg_params_[static_cast<size_t>(c)]);
    }
  }
}

uint8_t PenCodes::BlankPen(uint8_t pen, uint8_t blank) const {
  if (depth_ == ColorDepth::Mono) return blank;
  const auto mixed = static_cast<uint8_t>((pen & 0x0F) | (blank & 0xF0));
  return blank_ids_[mixed] == blank_ids_[blank] ? mixed : blank;
}

char* PenCodes::WriteChange(char* out, bool from_known, uint8_t from, uint8_t to) const {
  if (!from_known) return SpellChange(out, false, from, to);
  const uint8_t from_id = pen_ids_[from], to_id = pen_ids_[to];
  if (from_id == to_id) return out;  // one pen
  if (!kept_) return SpellChange(out, true, from, to);
  KeptChange& kept = kept_[KeptIndex(from_id, to_id)];
  if (kept.from != from_id || kept.to != to_id) {
    // Spelled where the output has room for the longest; kept where it fits an entry (every
    // change on a terminal of 256 colours or fewer does; some of 24-bit colour do not).
    char* const end = SpellChange(out, true, from, to);
    const auto size = static_cast<size_t>(end - out);
    if (size > kept.bytes.size()) return end;
    std::memcpy(kept.bytes.data(), out, size);
    kept.size = static_cast<uint8_t>(size);
    kept.from = from_id;
    kept.to = to_id;
    return end;
  }
  // The whole entry is copied; only its size counts.
  std::memcpy(out, kept.bytes.data(), kept.bytes.size());
  return out + kept.size;
}

char* PenCodes::SpellChange(char* out, bool from_known, uint8_t from, uint8_t to) const {
  const uint8_t bits = pen_bits_[to];
  // Only a reset turns something off.
  const bool reset = !from_known || (pen_bits_[from] & ~bits) != 0;
  if (!reset && pen_ids_[from] == pen_ids_[to]) return out;
  // After a reset the terminal draws with its own pen: everything off, its own colours.
  static constexpr Pen kReset;
  const Pen& base = reset ? kReset : pens_[from];
  const Pen& next = pens_[to];
  *out++ = '\x1b';
  *out++ = '[';
  char* const params = out;
  if (reset) *out++ = '0';
  if (const int on = bits & ~(reset ? 0 : pen_bits_[from]) & (Bold | Underline | Blink | Reverse)) {
    for (const auto& [bit, digit] : {std::pair{Bold, '1'}, std::pair{Underline, '4'},
                                     std::pair{Blink, '5'}, std::pair{Reverse, '7'}}) {
      if ((on & bit) == 0) continue;
      if (out != params) *out++ = ';';
      *out++ = digit;
    }
  }
  if (next.fg >= 0 && base.fg != next.fg) {
    if (out != params) *out++ = ';';
    const ColorParam& p = fg_params_[static_cast<uint8_t>(next.fg)];
    std::memcpy(out, p.text.data(), p.text.size());
    out += p.size;
  }
  if (next.bg >= 0 && base.bg != next.bg) {
    if (out != params) *out++ = ';';
    const ColorParam& p = bg_params_[static_cast<uint8_t>(next.bg)];
    std::memcpy(out, p.text.data(), p.text.size());
    out += p.size;
  }
  if (out == params + 1 && reset) out = params;  // CSI m alone resets
  *out++ = 'm';
  return out;
}

}  // namespace qcolor
