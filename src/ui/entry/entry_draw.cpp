// Drawing a form and its fields, and finding the field under the mouse.
#include "ui/entry/entry_system.h"
#include "ui/entry/text_field_editor.h"

namespace qcolor {

void EntrySystem::ShowFieldText(const EntryScreen& s, const EntryField& f, std::string_view text,
                                int scroll, uint8_t attr) {
  Screen& screen = platform_.screen;
  const int row = s.ScreenRow(f.field_row);
  const int col = s.ScreenCol(f.field_col);
  std::string shown(f.width, static_cast<char>(f.pad_char));
  const size_t from = static_cast<size_t>(scroll);
  if (from < text.size())
    shown.replace(0, std::min(shown.size(), text.size() - from), text.substr(from, shown.size()));
  screen.WriteString(row, col, shown, attr);
  if (!MarkControlChars || s.control_chars_as_is || f.control_attr == attr) return;
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto ch = static_cast<uint8_t>(shown[i]);
    if (ch < 0x20)
      screen.Set(row, col + static_cast<int>(i),
                 Cell{static_cast<uint8_t>(ch + 0x40), f.control_attr});
  }
}

void EntrySystem::DrawField(EntryScreen& s, EntryField& f, bool current) {
  Screen& screen = platform_.screen;
  const std::string_view prompt = f.prompt.view();
  const bool prompt_inside = f.prompt_row >= 1 && f.prompt_row <= s.WindowHeight() &&
                             f.prompt_col >= 1 && f.prompt_col <= s.WindowWidth();
  if (!prompt.empty() && prompt_inside)
    screen.WriteString(s.ScreenRow(f.prompt_row), s.ScreenCol(f.prompt_col), prompt,
                       f.Protected() ? f.protected_prompt_attr : f.prompt_attr);

  // A field being edited shows its edit text; any other its caller's value, so that an
  // abandoned edit shows the old value again.
  if (!current) ConvertFromVariable(f);
  const uint8_t attr =
      current ? f.active_attr : (f.Protected() ? f.protected_field_attr : f.field_attr);
  if (s.left_delimiter != 0 && s.right_delimiter != 0) {
    const uint8_t delimiter_attr = current ? s.active_delimiter_attr : s.delimiter_attr;
    const int row = s.ScreenRow(f.field_row);
    screen.FillChar(row, s.ScreenCol(f.field_col) - 1, 1, s.left_delimiter, delimiter_attr);
    screen.FillChar(row, s.ScreenCol(f.field_col) + f.width, 1, s.right_delimiter, delimiter_attr);
  }
  ShowFieldText(s, f, f.EditText(), 0, attr);
}

void EntrySystem::RedrawField(EntryScreen& s, int number) {
  if (EntryField* f = s.Field(number)) DrawField(s, *f, false);
}

void EntrySystem::DrawEntryScreen(EntryScreen& s) {
  if (s.framed != 0) {
    // The frame is drawn with the form's own frame characters.
    const FrameChars kept = windows_.BorderChars;
    windows_.BorderChars = s.frame_chars;
    const Rect area = s.FramedArea();
    windows_.DrawFrame(area.left, area.top, area.right, area.bottom, s.frame_attr, s.frame_attr,
                       "");
    windows_.BorderChars = kept;
  }
  for (EntryField* f = s.first; f != nullptr; f = f->next) DrawField(s, *f, false);
}

int EntrySystem::MouseHitTest(EntryScreen& s) {
  s.mouse_field = -1;
  if (!mouse_enabled) return -1;
  const int col = platform_.mouse.LastEventColumn();
  const int row = platform_.mouse.LastEventRow();
  if (!s.FramedArea().Contains(col, row)) return -1;

  const int widen = s.left_delimiter != 0 && s.right_delimiter != 0 ? 1 : 0;
  for (EntryField* f = s.first; f != nullptr; f = f->next) {
    if (f->Protected()) continue;
    const int prompt_len = static_cast<int>(f->prompt.size());
    const Rect prompt{s.ScreenCol(f->prompt_col), s.ScreenRow(f->prompt_row),
                      s.ScreenCol(f->prompt_col) + prompt_len - 1, s.ScreenRow(f->prompt_row)};
    const Rect field{s.ScreenCol(f->field_col) - widen, s.ScreenRow(f->field_row),
                     s.ScreenCol(f->field_col) + f->width - 1 + widen, s.ScreenRow(f->field_row)};
    if ((prompt_len > 0 && prompt.Contains(col, row)) || field.Contains(col, row)) {
      s.mouse_field = f->number;
      return f->number;
    }
  }
  return -1;
}

}  // namespace qcolor
