// Running a form: field after field through the text field editor, until a command ends
// the form.
#include <optional>

#include "ui/entry/entry_system.h"
#include "ui/entry/text_field_editor.h"

namespace qcolor {

using namespace field_options;
using namespace field_marks;

namespace {

EntryField* FirstUnprotected(EntryField* f) {
  while (f != nullptr && f->Protected()) f = f->next;
  return f;
}

EntryField* LastUnprotected(EntryField* f) {
  while (f != nullptr && f->Protected()) f = f->prev;
  return f;
}

// A next-field or previous-field override that names a field that can be edited.
EntryField* Override(const EntryScreen& s, int number) {
  if (number < 0) return nullptr;
  EntryField* f = s.Field(number);
  return f != nullptr && !f->Protected() ? f : nullptr;
}

// The field a form starts in: the given one or the first after it that can be edited,
// else the form's first such field; a number out of range starts at the first field.
EntryField* StartField(const EntryScreen& s, int number) {
  if (number < 0 || number >= s.count) number = 0;
  EntryField* f = FirstUnprotected(s.Field(number));
  return f != nullptr ? f : FirstUnprotected(s.first);
}

// The nearest row beyond `from`, downwards (step 1) or upwards (step -1), that holds a
// field to edit; with a page of rows, the farthest such row within a page of `from`.
std::optional<int> RowToward(const EntryScreen& s, int from, int step, int page) {
  const auto beyond = [step](int row, int mark) { return (row - mark) * step > 0; };
  std::optional<int> nearest;
  for (const EntryField* g = s.first; g != nullptr; g = g->next)
    if (!g->Protected() && beyond(g->field_row, from) &&
        (!nearest || beyond(*nearest, g->field_row)))
      nearest = g->field_row;
  if (!nearest) return nearest;
  const int limit = from + step * page;
  int far = *nearest;
  for (const EntryField* g = s.first; g != nullptr; g = g->next)
    if (!g->Protected() && beyond(g->field_row, far) && !beyond(g->field_row, limit))
      far = g->field_row;
  return far;
}

// Commands that end the form wherever they are given.  No field of this program is a
// yes/no field, so a click on the current field ends the form too.
bool EndsForm(uint8_t cmd) {
  return cmd == CmdNextPage || cmd == CmdPrevPage || cmd == CmdClick ||
         (cmd >= CmdUser0 && cmd <= CmdQuit);
}

// Commands that leave a field towards the start of the form.
bool LeavesBackward(uint8_t cmd) {
  return cmd == CmdLeft || cmd == CmdWordLeft || cmd == CmdBackTab || cmd == CmdPrevField ||
         cmd == CmdUp;
}

// Loads a field's text from its variable and lets the pre-edit hook see it; false when
// the hook made another field current.
bool LoadField(EntryScreen& s, EntryField& f) {
  ConvertFromVariable(f);
  if (!s.pre_edit) return true;
  s.pre_edit(s);
  return s.current == &f;
}

// While a form runs with the mouse: the mouse is shown and kept inside a framed form's
// window and frame; when the form ends it is as it was before.
class MouseInForm {
 public:
  MouseInForm(Mouse& mouse, bool enabled, const EntryScreen& s)
      : mouse_(mouse),
        was_shown_(mouse.Shown()),
        area_(mouse.Confinement()),
        confined_(enabled && s.framed != 0) {
    if (!enabled) return;
    if (confined_) mouse.Confine(s.FramedArea());
    mouse.Show();
  }
  ~MouseInForm() {
    if (confined_) mouse_.Confine(area_);
    if (!was_shown_) mouse_.Hide();
  }
  MouseInForm(const MouseInForm&) = delete;
  MouseInForm& operator=(const MouseInForm&) = delete;

 private:
  Mouse& mouse_;
  bool was_shown_;
  Rect area_;
  bool confined_;
};

// Where the cursor starts in a field, after the command that left the previous one.
EntryPosition PositionAfter(uint8_t cmd) {
  switch (cmd) {
    case CmdLeft:
      return EntryPosition::FromRight;
    case CmdBackTab:
      return EntryPosition::FromBack;
    case CmdWordLeft:
      return EntryPosition::ByWord;
    default:
      return EntryPosition::Normal;
  }
}

// Commands that end a form without looking at its required fields.
bool SkipsRequiredCheck(uint8_t cmd) {
  return IsUserExit(cmd) || cmd == CmdQuit || cmd == CmdClick;
}

bool FieldIsBlank(const EntryField& f) {
  const Picture pic = f.GetPicture();
  return AllBlank(pic, EditTextFor(pic, *f.variable));
}

// Trims the text when the field asks for it, and hands a changed text to the caller.
void StoreFieldText(EntryField& f) {
  bool changed = f.HasMark(kTextChanged);
  if (f.HasOption(kTrimBlanks) && f.GetPicture().AllEditable()) {
    const std::string_view text = f.EditText();
    const size_t begin = text.find_first_not_of(' ');
    const std::string_view trimmed =
        begin == std::string_view::npos
            ? std::string_view()
            : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    if (trimmed.size() != text.size()) {
      f.SetEditText(std::string(trimmed));
      changed = true;
    }
  }
  if (changed) ConvertToVariable(f);
}

}  // namespace

void EntrySystem::PrepareEdges(EntryScreen& s) {
  for (EntryField* f = s.first; f != nullptr; f = f->next) {
    f->options2 &= static_cast<uint16_t>(~(kComputed | kEnterEnds));
    // A field may have lost one edge option to wrap mode 0 in an earlier run.
    if (f->HasOption(kExitAtEnd | kExitAtStart)) f->options |= kExitAtEnd | kExitAtStart;
  }
  if (s.wrap_mode == 0) {
    if (EntryField* f = FirstUnprotected(s.first)) {
      f->options &= static_cast<uint16_t>(~kExitAtStart);
      f->options2 |= kFirstField;
    }
    if (EntryField* f = LastUnprotected(s.last)) {
      f->options &= static_cast<uint16_t>(~kExitAtEnd);
      f->options2 |= kLastField;
    }
  }
  for (EntryField* f = s.first; f != nullptr; f = f->next) {
    if (f->field_row == s.first->field_row) f->options2 |= kFirstRow;
    if (f->field_row == s.last->field_row) f->options2 |= kLastRow;
  }
  if (s.count == 1) {
    s.wrap_mode = 2;
    s.first->options2 |= kFirstField | kLastField | kEnterEnds;
  }
}

// Before ending the form every required field must be filled in: the first blank one
// becomes current.
bool EntrySystem::MissingRequired(EntryScreen& s) {
  for (EntryField* f = s.first; f != nullptr; f = f->next) {
    if (f->Protected() || !f->HasOption(kRequired) || !FieldIsBlank(*f)) continue;
    s.current = f;
    ReportError(s, 6, "Field is required.");
    return true;
  }
  return false;
}

EntryField* EntrySystem::PastLast(EntryScreen& s, EntryField* f, uint8_t& end) {
  switch (s.wrap_mode) {
    case 1:
      return FirstUnprotected(s.first);
    case 2:
      end = CmdNextPage;
      return nullptr;
    default:
      return f;
  }
}

EntryField* EntrySystem::BeforeFirst(EntryScreen& s, EntryField* f, uint8_t& end) {
  switch (s.wrap_mode) {
    case 1:
      return LastUnprotected(s.last);
    case 2:
      end = CmdPrevPage;
      return nullptr;
    default:
      return f;
  }
}

// On a row: the rightmost field starting at or left of the cursor's column (the row's
// first field when none does), or the nearest unprotected field beside it.
EntryField* EntrySystem::FieldOnRow(EntryScreen& s, int row, int cursor_col) {
  EntryField* pick = nullptr;
  EntryField* row_first = nullptr;
  for (EntryField* f = s.first; f != nullptr; f = f->next) {
    if (f->field_row != row) continue;
    if (row_first == nullptr) row_first = f;
    if (f->field_col <= cursor_col && (pick == nullptr || f->field_col >= pick->field_col))
      pick = f;
  }
  if (pick == nullptr) pick = row_first;
  if (pick == nullptr || !pick->Protected()) return pick;
  EntryField* left = nullptr;
  EntryField* right = nullptr;
  for (EntryField* f = s.first; f != nullptr; f = f->next) {
    if (f->field_row != row || f->Protected()) continue;
    if (f->field_col < pick->field_col && (left == nullptr || f->field_col > left->field_col))
      left = f;
    if (f->field_col > pick->field_col && (right == nullptr || f->field_col < right->field_col))
      right = f;
  }
  return left != nullptr ? left : right;
}

EntryField* EntrySystem::ByRow(EntryScreen& s, EntryField* f, int step, int page, int cursor_col,
                               uint8_t& end) {
  const std::optional<int> row = RowToward(s, f->field_row, step, page);
  if (row) return FieldOnRow(s, *row, cursor_col);
  return step > 0 ? PastLast(s, f, end) : BeforeFirst(s, f, end);
}

EntryField* EntrySystem::Forward(EntryScreen& s, EntryField* f, EntryField* override_field,
                                 uint8_t& end) {
  if (override_field != nullptr) return override_field;
  if (EntryField* g = FirstUnprotected(f->next)) return g;
  return PastLast(s, f, end);
}

EntryField* EntrySystem::Backward(EntryScreen& s, EntryField* f, EntryField* override_field,
                                  uint8_t& end) {
  if (override_field != nullptr) return override_field;
  if (EntryField* g = LastUnprotected(f->prev)) return g;
  return BeforeFirst(s, f, end);
}

EntryField* EntrySystem::NextFieldFor(EntryScreen& s, EntryField* f, uint8_t cmd, int cursor_col,
                                      uint8_t& end) {
  switch (cmd) {
    case CmdTab:
    case CmdEnter:
      return Forward(s, f, Override(s, f->next_override), end);
    case CmdRight:
    case CmdWordRight:
      return Forward(s, f, nullptr, end);
    case CmdBackTab:
    case CmdPrevField:
      return Backward(s, f, Override(s, f->prev_override), end);
    case CmdLeft:
    case CmdWordLeft:
      return Backward(s, f, nullptr, end);
    case CmdDown:
      return ByRow(s, f, 1, 0, cursor_col, end);
    case CmdUp:
      return ByRow(s, f, -1, 0, cursor_col, end);
    case CmdPageOn:
      return ByRow(s, f, 1, s.WindowHeight(), cursor_col, end);
    case CmdPageBack:
      return ByRow(s, f, -1, s.WindowHeight(), cursor_col, end);
    case CmdFirstField:
      return FirstUnprotected(s.first);
    case CmdLastField:
      return LastUnprotected(s.last);
    case CmdMouse: {
      EntryField* g = Override(s, s.mouse_field);
      return g != nullptr ? g : f;
    }
    default:
      if (!EndsForm(cmd)) return f;
      end = cmd;
      return nullptr;
  }
}

EntryField* EntrySystem::FollowCommand(EntryScreen& s, EntryField* f, int cursor_col, uint8_t& cmd,
                                       uint8_t& end) {
  // The only field of a form has nothing before or after it but the form's edges.
  if (s.count == 1 && LeavesBackward(cmd)) {
    cmd = CmdNone;
    return BeforeFirst(s, f, end);
  }
  if (s.count == 1 && cmd == CmdDown) {
    cmd = CmdNone;
    return PastLast(s, f, end);
  }
  return NextFieldFor(s, f, cmd, cursor_col, end);
}

int EntrySystem::EditField(EntryScreen& s, EntryField& f, uint8_t previous) {
  DrawField(s, f, true);
  last_command = TextFieldEditor(*this, s, f).Run(PositionAfter(previous));
  return platform_.screen.CursorColumn() - s.win_left;
}

bool EntrySystem::KeepEdit(EntryScreen& s, EntryField& f, bool read_only) {
  if (last_command == CmdQuit || read_only) return true;
  const bool leaves_anyway =
      IsUserExit(last_command) || last_command == CmdClick || last_command == CmdMouse;
  if (!leaves_anyway && f.HasOption(kRequired) && AllBlank(f.GetPicture(), f.EditText())) {
    ReportError(s, 6, "Field is required.");
    return false;
  }
  StoreFieldText(f);
  return true;
}

uint8_t EntrySystem::RunFields(EntryScreen& s, bool read_only) {
  uint8_t previous = CmdNone;  // the command that left the previous field
  bool load = true;            // false to edit the same text again after an error
  for (;;) {
    EntryField* f = s.current;
    if (f == nullptr || f->Protected()) return CmdNone;  // a hook left no field
    s.current_number = f->number;
    if (load && !LoadField(s, *f)) continue;
    load = true;

    const int cursor_col = EditField(s, *f, previous);
    previous = CmdNone;
    if (!KeepEdit(s, *f, read_only)) {
      load = false;
      continue;
    }
    DrawField(s, *f, false);
    if (s.post_edit) s.post_edit(s);

    previous = last_command;
    uint8_t end = 0;
    EntryField* next = FollowCommand(s, f, cursor_col, previous, end);
    if (end == 0) {
      if (next != nullptr) s.current = next;
      continue;
    }
    if (SkipsRequiredCheck(end) || !MissingRequired(s)) return end;
    previous = CmdNone;
  }
}

uint8_t EntrySystem::EditEntryScreen(EntryScreen& s, int start_field, bool read_only) {
  last_command = CmdNone;
  if (s.mark != kEntryScreenMark || s.status != 0) return 0;
  s.read_only = read_only;
  s.current = StartField(s, start_field);
  if (s.current == nullptr) return 0;

  PrepareEdges(s);
  DrawEntryScreen(s);
  const MouseInForm mouse(platform_.mouse, mouse_enabled, s);
  return RunFields(s, read_only);
}

}  // namespace qcolor
