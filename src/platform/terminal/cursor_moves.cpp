#include "platform/terminal/cursor_moves.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qcolor {
namespace {

constexpr size_t CountDigits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

// The decimal digits of every number a move spells (rows and columns up to 999), so that
// a number is written as one three-byte copy and a length added.
struct DecimalDigits {
  char text[3];
  uint8_t size;
};
constexpr auto kDecimal = [] {
  std::array<DecimalDigits, 1000> table{};
  for (int n = 0; n < 1000; ++n) {
    DecimalDigits& d = table[static_cast<size_t>(n)];
    d.size = static_cast<uint8_t>(CountDigits(n));
    for (int i = d.size - 1, rest = n; i >= 0; --i, rest /= 10)
      d.text[i] = static_cast<char>('0' + rest % 10);
  }
  return table;
}();

// Every move weighs a number or two: their lengths are read from the table too.
size_t Digits(int n) {
  return kDecimal[static_cast<size_t>(n)].size;
}

// CSI n final, with n left out when it is 1 (the default).
size_t CsiLength(int n) {
  return n == 1 ? 3 : 3 + Digits(n);
}

// The output buffer has room beyond what a frame writes, so copying three bytes where
// fewer count is safe: the next byte written goes over the rest.
char* WriteNumber(char* out, int n) {
  const DecimalDigits& d = kDecimal[static_cast<size_t>(n)];
  std::memcpy(out, d.text, sizeof d.text);
  return out + d.size;
}

// Up to three of the same control character (line feeds, backspaces).
char* WriteRepeated(char* out, char c, int count) {
  const char three[3] = {c, c, c};
  std::memcpy(out, three, sizeof three);
  return out + count;
}

char* WriteCsi(char* out, int n, char final) {
  *out++ = '\x1b';
  *out++ = '[';
  if (n != 1) out = WriteNumber(out, n);
  *out++ = final;
  return out;
}

size_t AddressLength(int row, int col) {
  size_t n = 3;
  if (row != 1 || col != 1) n += Digits(row);
  if (col != 1) n += 1 + Digits(col);
  return n;
}

char* WriteAddress(char* out, int row, int col) {
  *out++ = '\x1b';
  *out++ = '[';
  if (row != 1 || col != 1) out = WriteNumber(out, row);
  if (col != 1) {
    *out++ = ';';
    out = WriteNumber(out, col);
  }
  *out++ = 'H';
  return out;
}

// The ways along a row.
enum class AlongWay : uint8_t { None, Column, Forward, Back, Backspaces, Return, ReturnForward };

// The shortest way along a row, the first of equal length in the order of AlongWay.
AlongWay BestAlong(int from, int to) {
  if (from == to) return AlongWay::None;
  AlongWay way = AlongWay::Column;
  size_t length = CsiLength(to);
  const auto keep = [&way, &length](AlongWay other, size_t n) {
    if (n < length) {
      way = other;
      length = n;
    }
  };
  if (to > from) {
    keep(AlongWay::Forward, CsiLength(to - from));
  } else {
    keep(AlongWay::Back, CsiLength(from - to));
    if (from - to <= 3) keep(AlongWay::Backspaces, static_cast<size_t>(from - to));
    keep(to == 1 ? AlongWay::Return : AlongWay::ReturnForward, to == 1 ? 1 : 1 + CsiLength(to - 1));
  }
  return way;
}

char* SpellAlong(char* out, AlongWay way, int from, int to) {
  switch (way) {
    case AlongWay::None:
      return out;
    case AlongWay::Column:
      return WriteCsi(out, to, 'G');
    case AlongWay::Forward:
      return WriteCsi(out, to - from, 'C');
    case AlongWay::Back:
      return WriteCsi(out, from - to, 'D');
    case AlongWay::Backspaces:
      return WriteRepeated(out, '\b', from - to);
    case AlongWay::Return:
      *out++ = '\r';
      return out;
    case AlongWay::ReturnForward:
      *out++ = '\r';
      return WriteCsi(out, to - 1, 'C');
  }
  return out;
}

}  // namespace

// The ways between rows, each followed by a way along the target row.
enum class CursorMoves::Way : uint8_t { Address, Down, Up, ReturnDown };

struct CursorMoves::Plan {
  Way way = Way::Address;
  AlongMove along;
  size_t length = 0;
};

CursorMoves::AlongMove CursorMoves::MakeAlong(int from, int to) {
  char bytes[16];
  const char* const end = SpellAlong(bytes, BestAlong(from, to), from, to);
  AlongMove move;
  move.size = static_cast<uint8_t>(end - bytes);
  std::memcpy(move.bytes.data(), bytes, move.size);
  if (move.size == 0) move.bytes[0] = 1;  // not all zero: worked out
  return move;
}

CursorMoves::CursorMoves(int columns) {
  if (columns > kMostTableColumns) return;
  stride_ = static_cast<size_t>(columns) + 1;
  along_ = ZeroedTable<AlongMove>(stride_ * stride_);
}

// Down or up and then along, or back to the row's start and down, or the absolute
// address.  (Along the row alone is always shorter than the address, which spells the
// column too.)
CursorMoves::Plan CursorMoves::Best(CursorAt from, int row, int col) const {
  Plan plan{Way::Address, AlongMove{}, AddressLength(row, col)};
  if (from.row == 0) return plan;
  const int down = row - from.row;
  const AlongMove along = Along(from.col, col);
  const size_t vertical = down < 0    ? CsiLength(-down)
                          : down <= 3 ? static_cast<size_t>(down)
                                      : CsiLength(down);
  if (vertical + along.size < plan.length)
    plan = Plan{down < 0 ? Way::Up : Way::Down, along, vertical + along.size};
  if (down > 0 && down <= 3) {
    const AlongMove from_start = Along(1, col);
    const size_t length = 1 + static_cast<size_t>(down) + from_start.size;
    if (length < plan.length) plan = Plan{Way::ReturnDown, from_start, length};
  }
  return plan;
}

size_t CursorMoves::BetweenRowsLength(CursorAt from, int row, int col) const {
  return Best(from, row, col).length;
}

char* CursorMoves::WriteBetweenRows(char* out, CursorAt from, int row, int col) const {
  const Plan plan = Best(from, row, col);
  const int down = row - from.row;
  switch (plan.way) {
    case Way::Address:
      return WriteAddress(out, row, col);
    case Way::Down:
      out = down <= 3 ? WriteRepeated(out, '\n', down) : WriteCsi(out, down, 'B');
      break;
    case Way::Up:
      out = WriteCsi(out, -down, 'A');
      break;
    case Way::ReturnDown:
      *out++ = '\r';
      out = WriteRepeated(out, '\n', down);
      break;
  }
  return WriteAlong(out, plan.along);
}

}  // namespace qcolor
