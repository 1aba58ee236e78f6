#include "services/button_dialog.h"

#include "platform/check.h"
#include "platform/key_codes.h"

namespace qcolor {

using enum ColorSlot;
namespace {

// How many fields from the end the current one is: 2 for OK, 1 for CANCEL.
int ButtonOf(const EntryScreen& s) {
  const int from_end = s.count - s.current_number;
  return from_end == 1 || from_end == 2 ? from_end : 0;
}

}  // namespace

void SetDialogDefaults(const DialogContext& dialog) {
  EntrySystem& entry = dialog.entry;
  const ColorScheme& scheme = dialog.scheme;
  entry.SetControlAttr(0x4F);
  entry.SetPromptAttr(scheme[DialogPromptAttr]);
  entry.SetFieldAttr(scheme[DialogFieldAttr]);
  entry.SetActiveFieldAttr(scheme[DialogActiveAttr]);
  entry.SetProtectedAttrs(scheme[DialogProtectedAttr], scheme[DialogProtectedAttr]);
  entry.SetRequired(false);
  entry.SetTrimBlanks(true);
  entry.MarkControlChars = true;
  entry.SetNumericEntry(false);
  entry.SetInsertPushes(false);
  entry.InsertMode = false;
}

uint8_t RunButtonDialog(const DialogContext& dialog, std::string_view title,
                        std::string_view footer, EntryScreen& s, int left, int top, int width,
                        int height, bool f2_means_ok) {
  title = title.substr(0, 80);
  footer = footer.substr(0, 80);
  WindowPtr window = OpenButtonDialog(dialog, title, footer, s, left, top, width, height);
  if (!window) return kDialogCancel;

  // The function keys are the dialog's own: they go with the form when it is disposed.
  EntrySystem& entry = dialog.entry;
  entry.AddFormCommand(s, kDialogF10, 1, keys::kF10);
  entry.AddFormCommand(s, kDialogF3, 1, keys::kF3);
  if (f2_means_ok) entry.AddFormCommand(s, kDialogF2, 1, keys::kF2);

  uint8_t result = kDialogCancel;
  for (;;) {
    result = EditButtonDialog(dialog, s);
    if (result == kDialogF2 && f2_means_ok) result = kDialogOk;
    if (result == kDialogOk || result == kDialogCancel) break;
    // A form with nothing to edit cannot be answered: take it as abandoned.
    if (result == CmdNone) {
      result = kDialogCancel;
      break;
    }
    // Any other end of the form (PgDn, PgUp) starts it again where it was.
  }

  CloseButtonDialog(dialog, s, std::move(window));
  return result;
}

WindowPtr OpenButtonDialog(const DialogContext& dialog, std::string_view title,
                           std::string_view footer, EntryScreen& s, int left, int top, int width,
                           int height) {
  const int footer_len = static_cast<int>(footer.size());
  if (footer_len > width) width = footer_len + 3;

  const ColorScheme& scheme = dialog.scheme;
  WindowSystem& windows = dialog.windows;
  WindowPtr window = windows.NewWindow(left, top, left + width + 1, top + height + 4, true, true,
                                       true, scheme[DialogBodyAttr], scheme[DialogFrameAttr],
                                       scheme[DialogTitleAttr], title);
  if (!window || !windows.PopUpWindow(window.get())) return WindowPtr(nullptr, {&windows});

  Screen& screen = dialog.platform.screen;
  if (!footer.empty())
    screen.WriteString(top + height + 4, left + 1 + (width - footer_len) / 2, footer,
                       screen.MapAttribute(scheme[DialogTitleAttr]));

  EntrySystem& entry = dialog.entry;
  entry.SetEntryBeep(s, true);
  entry.SetEntryWindow(s, left + 1, top + 1, left + width, top + height + 3, 0, 0x07);
  entry.SetWrapMode(s, 1);
  entry.SetPreEditHook(s, [dialog](EntryScreen& form) { ButtonPreEdit(dialog, form); });
  entry.SetPostEditHook(s, [dialog](EntryScreen& form) { ButtonPostEdit(dialog, form); });

  const int column = (width - 22) / 2;
  AddButton(dialog, s, dialog.state.ok_caption, kButtonWidth, height + 2, column,
            scheme[DialogOkAttr], true, kButtonHelp);
  AddButton(dialog, s, dialog.state.cancel_caption, kButtonWidth, height + 2, column + 13,
            scheme[DialogCancelAttr], true, kButtonHelp);
  return window;
}

void AddButton(const DialogContext& dialog, EntryScreen& s, std::string& caption, int width,
               int row, int col, uint8_t attr, bool shadow, uint16_t help_index) {
  // The markers of a current button are control characters and must show as themselves.
  s.control_chars_as_is = true;

  const auto length = static_cast<int>(caption.size());
  if (length < width) {
    std::string centred(static_cast<size_t>(width), ' ');
    centred.replace(static_cast<size_t>((width - length) / 2), caption.size(), caption);
    caption = centred;
  }

  // A button keeps its blanks, and a click on it while it is current presses it.
  const FieldOptions button{
      .field_attr = attr, .active_attr = attr, .trim_blanks = false, .click_exits = true};
  dialog.entry.AddTextField(s, "", 0, 0, std::string(static_cast<size_t>(width), 'X'), row, col,
                            width, help_index, nullptr, caption, button);

  Screen& screen = dialog.platform.screen;
  screen.WriteWindow(row, col, caption, attr);
  if (shadow) {
    // Half blocks in the colour of the background they stand on: a row of upper halves
    // under the button, one lower half beside it.
    const int top = screen.TextWindow().top + row - 1;
    const int left = screen.TextWindow().left + col - 1;
    const auto shade = static_cast<uint8_t>(screen.At(top + 1, left + 1).attr & 0xF0);
    screen.FillChar(top + 1, left + 1, width, 0xDF, shade);
    screen.FillChar(top, left + width, 1, 0xDC, shade);
  }
}

uint8_t EditButtonDialog(const DialogContext& dialog, EntryScreen& s) {
  const bool on_button = dialog.idle.OnButton;
  dialog.platform.mouse.Hide();
  uint8_t cmd = dialog.entry.EditEntryScreen(s, s.current_number, false);
  const int button = ButtonOf(s);
  if ((cmd == CmdDone || cmd == CmdClick) && button != 0)
    cmd = button == 1 ? kDialogCancel : kDialogOk;
  if (cmd == kDialogF10) cmd = kDialogOk;
  if (cmd == kDialogF3) cmd = kDialogCancel;
  dialog.idle.OnButton = on_button;
  return cmd;
}

void CloseButtonDialog(const DialogContext& dialog, EntryScreen& s, WindowPtr window) {
  dialog.entry.DisposeEntryScreen(s);
  ScreenWindow* closed = dialog.windows.CloseTopWindow();
  QCOLOR_CHECK(closed == window.get());
  dialog.windows.FreeWindow(std::move(window));
}

void MarkButton(const DialogContext& dialog, EntryScreen& s, bool on) {
  EntryField* f = s.current;
  if (f == nullptr) return;
  std::string text(f->EditText());
  const auto last = static_cast<size_t>(f->GetPicture().size());
  if (text.empty() || text.size() < last) return;
  text[0] = on ? '\x10' : ' ';
  text[last - 1] = on ? '\x11' : ' ';
  f->SetEditText(text);
  *f->variable = text;
  dialog.entry.RedrawField(s, f->number);
}

void ButtonPreEdit(const DialogContext& dialog, EntryScreen& s) {
  dialog.idle.OnButton = ButtonOf(s) != 0;
  if (dialog.idle.OnButton) MarkButton(dialog, s, true);
}

void ButtonPostEdit(const DialogContext& dialog, EntryScreen& s) {
  dialog.idle.OnButton = false;
  if (ButtonOf(s) == 0) return;
  MarkButton(dialog, s, false);
  // Enter on a text field goes to the next field; Enter on a button presses it.
  if (dialog.entry.last_command == CmdEnter) dialog.entry.last_command = CmdDone;
}

}  // namespace qcolor
