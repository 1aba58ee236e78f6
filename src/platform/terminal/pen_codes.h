// The SGR sequences of the 256 PC attributes on one terminal, worked out once: the pen of
// each attribute, which attributes draw alike, and the bytes and length of the change from
// one pen to another (what color_palette's AppendPenChange spells, without building it
// anew on every change).  A blank cell shows only its background: the pens that draw a
// blank alike differ at most in foreground (and the bold that stands for bright on eight
// colours), so a blank can be written in any of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal/color_palette.h"
#include "platform/zeroed_pages.h"

namespace qcolor {

class PenCodes {
 public:
  explicit PenCodes(ColorDepth depth);

  // The same number for attributes with the same pen.
  uint8_t PenId(uint8_t attr) const { return pen_ids_[attr]; }
  // The same number for attributes whose pens draw a blank alike.
  uint8_t BlankId(uint8_t attr) const { return blank_ids_[attr]; }
  // Nothing of a cell in this attribute shows (black on black in monochrome).
  bool Hides(uint8_t attr) const { return HidesText(attr, depth_); }
  // The pen that keeps the foreground of `pen` and takes the rest from `blank`: a blank in
  // it shows as in `blank`, at the cost of changing only the background.
  uint8_t BlankPen(uint8_t pen, uint8_t blank) const;

  // Writes the bytes that change the terminal's pen from that of `from` (unknown when
  // `from_known` is false) to that of `to`: none when they are the same.  A change between
  // two known pens is spelled once and kept; a frame makes the same few again and again.
  char* WriteChange(char* out, bool from_known, uint8_t from, uint8_t to) const;
  // The longest change WriteChange writes.
  static constexpr size_t kMaxChangeBytes = 48;

 private:
  // The parameters of one colour, as AppendPenChange spells them ("38;5;130").
  struct ColorParam {
    std::array<char, 16> text{};
    uint8_t size = 0;
  };
  // What a pen has switched on, as bits: a change that turns one off needs a reset.
  enum PenBit : uint8_t { Bold = 1, Underline = 2, Blink = 4, Reverse = 8, Fg = 16, Bg = 32 };

  static uint8_t BitsOf(const Pen& pen);
  char* SpellChange(char* out, bool from_known, uint8_t from, uint8_t to) const;

  ColorDepth depth_;
  std::array<Pen, 256> pens_;
  std::array<uint8_t, 256> pen_ids_, blank_ids_, pen_bits_;
  std::array<ColorParam, 16> fg_params_;
  std::array<ColorParam, 8> bg_params_;
  // Changes spelled already, by the pen ids of both ends (a thousand entries hold the
  // changes of every screen the editor draws, and of most of them together; another pair
  // that lands on an entry takes it over).
  // An entry is 32 bytes: the longest changes (of 24-bit colours) are spelled every time.
  struct KeptChange {
    std::array<char, 29> bytes{};
    uint8_t size = 0;
    uint8_t from = 0, to = 0;  // the pen ids; from == to for an empty entry
  };
  static_assert(sizeof(KeptChange) == 32);
  static constexpr int kKeptBits = 10;
  static constexpr size_t kKeptChanges = size_t{1} << kKeptBits;
  // The pairs spread over the entries by a multiplicative hash of both ids.
  static size_t KeptIndex(uint8_t from_id, uint8_t to_id) {
    const uint32_t pair = static_cast<uint32_t>(from_id) << 8 | to_id;
    return (pair * 0x9E3779B1u) >> (32 - kKeptBits);
  }
  ZeroedTable<KeptChange> kept_{kKeptChanges};  // all zero: empty
};

}  // namespace qcolor
