// Running a form: field after field through the text field editor, until a command ends
// the form.
#include <climits>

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

EntryField* EntrySystem::NextFieldFor(EntryScreen& s, EntryField* f, uint8_t cmd, int cursor_col,
                                      uint8_t& end) {
  // The rows below or above that hold a field to edit, nearest first.
  const auto row_after = [&](int from, int limit) {
    int best = INT_MAX;
    for (EntryField* g = s.first; g != nullptr; g = g->next)
      if (!g->Protected() && g->field_row > from && g->field_row < best) best = g->field_row;
    if (best == INT_MAX) return best;
    int far = best;  // for a page: the farthest row within the limit
    for (EntryField* g = s.first; g != nullptr; g = g->next)
      if (!g->Protected() && g->field_row > far && g->field_row <= limit) far = g->field_row;
    return far;
  };
  const auto row_before = [&](int from, int limit) {
    int best = INT_MIN;
    for (EntryField* g = s.first; g != nullptr; g = g->next)
      if (!g->Protected() && g->field_row < from && g->field_row > best) best = g->field_row;
    if (best == INT_MIN) return best;
    int far = best;
    for (EntryField* g = s.first; g != nullptr; g = g->next)
      if (!g->Protected() && g->field_row < far && g->field_row >= limit) far = g->field_row;
    return far;
  };
  const auto down = [&](int limit) {
    const int row = row_after(f->field_row, limit);
    return row == INT_MAX ? PastLast(s, f, end) : FieldOnRow(s, row, cursor_col);
  };
  const auto up = [&](int limit) {
    const int row = row_before(f->field_row, limit);
    return row == INT_MIN ? BeforeFirst(s, f, end) : FieldOnRow(s, row, cursor_col);
  };

  switch (cmd) {
    case CmdTab:
    case CmdEnter:
      if (EntryField* g = Override(s, f->next_override)) return g;
      [[fallthrough]];
    case CmdRight:
    case CmdWordRight:
      if (EntryField* g = FirstUnprotected(f->next)) return g;
      return PastLast(s, f, end);
    case CmdBackTab:
    case CmdPrevField:
      if (EntryField* g = Override(s, f->prev_override)) return g;
      [[fallthrough]];
    case CmdLeft:
    case CmdWordLeft:
      if (EntryField* g = LastUnprotected(f->prev)) return g;
      return BeforeFirst(s, f, end);
    case CmdDown:
      return down(0);
    case CmdUp:
      return up(INT_MAX);
    case CmdPageOn:
      return down(f->field_row + s.WindowHeight());
    case CmdPageBack:
      return up(f->field_row - s.WindowHeight());
    case CmdFirstField:
      return FirstUnprotected(s.first);
    case CmdLastField:
      return LastUnprotected(s.last);
    case CmdMouse:
      if (EntryField* g = Override(s, s.mouse_field)) return g;
      return f;
    case CmdNextPage:
    case CmdPrevPage:
    case CmdClick:  // no field of this program is a yes/no field: a click ends the form
      end = cmd;
      return nullptr;
    default:
      if (cmd >= CmdUser0 && cmd <= CmdQuit) {
        end = cmd;
        return nullptr;
      }
      return f;
  }
}

uint8_t EntrySystem::EditEntryScreen(EntryScreen& s, int start_field, bool read_only) {
  last_command = CmdNone;
  if (s.mark != kEntryScreenMark || s.status != 0) return 0;
  s.read_only = read_only;
  if (start_field < 0 || start_field >= s.count) start_field = 0;
  EntryField* start = FirstUnprotected(s.Field(start_field));
  if (start == nullptr) start = FirstUnprotected(s.first);
  if (start == nullptr) return 0;
  s.current = start;

  PrepareEdges(s);
  DrawEntryScreen(s);
  Mouse& mouse = platform_.mouse;
  const bool mouse_was_shown = mouse.Shown();
  const Rect mouse_area = mouse.Confinement();
  const bool confined = mouse_enabled && s.framed != 0;
  if (mouse_enabled) {
    if (confined)
      mouse.Confine({s.win_left + 1 - s.framed, s.win_top + 1 - s.framed,
                     s.win_right + 1 + s.framed, s.win_bottom + 1 + s.framed});
    mouse.Show();
  }

  const auto finish = [&](uint8_t cmd) {
    if (confined) mouse.Confine(mouse_area);
    if (!mouse_was_shown) mouse.Hide();
    return cmd;
  };

  uint8_t previous = CmdNone;  // the command that left the previous field
  bool load = true;            // false to edit the same text again after an error
  for (;;) {
    EntryField* f = s.current;
    if (f == nullptr || f->Protected()) return finish(CmdNone);  // a hook left no field
    s.current_number = f->number;
    if (load) {
      ConvertFromVariable(*f);
      if (s.pre_edit) {
        s.pre_edit(s);
        if (s.current != f) continue;
      }
    }
    load = true;

    DrawField(s, *f, true);
    last_command = TextFieldEditor(*this, s, *f).Run(PositionAfter(previous));
    const int cursor_col = platform_.screen.CursorColumn() - s.win_left;
    previous = CmdNone;

    if (last_command != CmdQuit && !read_only) {
      const bool leaves_anyway =
          IsUserExit(last_command) || last_command == CmdClick || last_command == CmdMouse;
      if (!leaves_anyway && f->HasOption(kRequired) && AllBlank(f->GetPicture(), f->EditText())) {
        ReportError(s, 6, "Field is required.");
        load = false;
        continue;
      }
      StoreFieldText(*f);
    }
    DrawField(s, *f, false);
    if (s.post_edit) s.post_edit(s);

    uint8_t cmd = last_command;
    uint8_t end = 0;
    EntryField* next = f;
    if (s.count == 1 && (cmd == CmdLeft || cmd == CmdWordLeft || cmd == CmdBackTab ||
                         cmd == CmdPrevField || cmd == CmdUp)) {
      next = BeforeFirst(s, f, end);
      cmd = CmdNone;
    } else if (s.count == 1 && cmd == CmdDown) {
      next = PastLast(s, f, end);
      cmd = CmdNone;
    } else {
      next = NextFieldFor(s, f, cmd, cursor_col, end);
    }
    previous = cmd;

    if (end != 0) {
      if (!SkipsRequiredCheck(end) && MissingRequired(s)) {
        previous = CmdNone;
        continue;
      }
      return finish(end);
    }
    if (next != nullptr) s.current = next;
  }
}

}  // namespace qcolor
