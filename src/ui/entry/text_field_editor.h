// The text field editor: edits the current field of a form until a command leaves it,
// keeping the text in the shape its picture demands, and the conversion that moves a
// field's value between the caller's variable and the edit text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/entry/entry_screen.h"

namespace qcolor {

class EntrySystem;

// The edit text becomes the caller's variable, cut to the picture's length (the variable
// itself is shortened) and, when shorter than the picture, laid out position by position.
void ConvertFromVariable(EntryField& f);
// The caller's variable becomes the edit text.
void ConvertToVariable(EntryField& f);
// The edit text a value gives in a picture, without touching anything.
std::string EditTextFor(const Picture& pic, std::string_view value);
// Every editable position holds a blank.
bool AllBlank(const Picture& pic, std::string_view text);

class TextFieldEditor {
 public:
  TextFieldEditor(EntrySystem& system, EntryScreen& s, EntryField& f);
  // Edits the field; the command that left it.  The field's text-changed mark is set
  // when the edit was not abandoned and the text differs from what it was on entry.
  uint8_t Run(EntryPosition position);

 private:
  uint8_t ReadCommand();
  // Carries out one command; the command that leaves the field, or 0 to go on.
  uint8_t Act(uint8_t cmd);
  // The cursor moves: Home, End, Left, Right, the word moves, Tab and Shift-Tab.  The
  // command that leaves the field at its edge, or 0.
  uint8_t Move(uint8_t cmd);
  // The deletions: Backspace, Del, Ctrl-Y, Ctrl-End, Ctrl-Home and Ctrl-T.
  void Delete(uint8_t cmd);
  // Left or Ctrl-Left; before the first position the field is left with the option for it.
  uint8_t StepLeft(uint8_t cmd);
  // Past the last position: the field is left by `cmd` where its options let it (not from
  // the last field of a form that stops there), else the cursor stays.
  uint8_t LeaveAtEnd(uint8_t cmd);
  // Shift-Tab: to the start of the subfield before, or out of the field from the first.
  uint8_t BackTab();
  // A command or character that does nothing here: a beep when the form asks for it.
  void Refuse();
  uint8_t Type(uint8_t ch);
  // Types the characters of a paste as far as the field has room; the field is not left.
  void Paste(std::string_view text);
  uint8_t WordRight();
  void WordLeft();
  void DeleteWord();
  uint8_t Click();
  // After a move or a typed character that did not leave the field (`leave` 0): past
  // either edge the field is left, with the option for that edge, by the move that
  // crossed it or else by Enter (CmdPrevField at the left); otherwise the cursor is kept
  // inside.
  uint8_t CheckEdges(uint8_t cmd, uint8_t leave);
  // The field's edge marks forbid leaving this way.
  bool Refused(uint8_t cmd) const;
  bool Validate(int& error_pos);
  void Place(EntryPosition position);
  void Show();
  void ShowInsertMode();

  bool Blank(int pos) const { return At(pos) == ' '; }
  uint8_t At(int pos) const { return static_cast<uint8_t>(text_[static_cast<size_t>(pos - 1)]); }
  void Put(int pos, uint8_t ch) { text_[static_cast<size_t>(pos - 1)] = static_cast<char>(ch); }
  // The last editable position holding a non-blank; 0 when all are blank.
  int TextEnd() const;
  // Removes the character at `pos`: the rest of the subfield moves left, a blank enters
  // at its end.
  void DeleteAt(int pos);

  EntrySystem& sys_;
  EntryScreen& s_;
  EntryField& f_;
  Picture pic_;
  std::string text_;
  std::string entry_text_;
  int first_ = 1, last_ = 1;  // first and last editable positions
  int pos_ = 1;               // the cursor
  int scroll_ = 0;            // positions hidden to the left
  uint8_t typed_ = 0;         // the character of the last CmdChar
};

}  // namespace qcolor
