// The picture of a text field: one picture character per position of its text.  "X" takes
// any character as it is, "!" any character turned to upper case; every other character
// is a literal that stands in the text, is skipped by the cursor and changed by nothing.
// A run of editable positions between literals is a subfield.  Positions count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qcolor {

class Picture {
 public:
  explicit Picture(std::string_view picture) : pic_(picture) {}

  int size() const { return static_cast<int>(pic_.size()); }
  std::string_view text() const { return pic_; }
  bool Editable(int pos) const;
  bool AllEditable() const;

  // Whether the picture character at `pos` takes a character ("X" and "!" take every
  // one, a literal none), and the character it stores.
  bool Accepts(int pos, uint8_t /*ch*/) const { return Editable(pos); }
  uint8_t Convert(int pos, uint8_t ch) const;

  // First and last editable positions (1 and 0 when there is none).
  int FirstEditable() const;
  int LastEditable() const;
  // The next editable position after `pos` (size + 1 when none), the previous one before
  // it (0 when none).
  int NextEditable(int pos) const;
  int PrevEditable(int pos) const;

  // The subfield holding `pos`: its first and last positions.
  int SubfieldStart(int pos) const;
  int SubfieldEnd(int pos) const;
  bool InFirstSubfield(int pos) const { return PrevEditable(SubfieldStart(pos)) == 0; }
  bool InLastSubfield(int pos) const { return NextEditable(SubfieldEnd(pos)) > size(); }
  int LastSubfieldStart() const { return SubfieldStart(LastEditable()); }

  // The edit text for a value: editable positions take the value's characters in turn,
  // converted, or blanks once it is used up; literal positions take the literal.
  std::string Fill(std::string_view value) const;

 private:
  std::string_view pic_;
};

}  // namespace qcolor
