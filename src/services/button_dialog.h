// Button dialogs: a form in a framed window with a title on its top border, a footer on
// its bottom border, and the two buttons OK and CANCEL under the caller's fields.  The
// caller sets the field defaults with SetDialogDefaults, adds its text fields to an
// initialised entry screen and runs RunButtonDialog.  While a dialog runs F10 means OK and
// F3 CANCEL (F2 OK too where the caller allows it); Enter on a button presses it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "scheme/color_scheme.h"
#include "services/dialog_state.h"
#include "services/idle_state.h"
#include "ui/entry/entry_screen.h"
#include "ui/entry/entry_system.h"
#include "ui/window/window_system.h"

namespace qcolor {

// What a button dialog works with: the screen and the mouse, the windows, the entry
// system that edits its form, the captions of its buttons, the key reader's button flag,
// and the colour scheme it takes the dialog colours from.
struct DialogContext {
  Platform& platform;
  WindowSystem& windows;
  EntrySystem& entry;
  DialogState& state;
  IdleState& idle;
  const ColorScheme& scheme;
};

// Results of a dialog.
inline constexpr uint8_t kDialogOk = CmdDone;
inline constexpr uint8_t kDialogCancel = CmdQuit;
// The commands the function keys are bound to while a dialog runs.
inline constexpr uint8_t kDialogF10 = 34;  // OK
inline constexpr uint8_t kDialogF3 = 35;   // CANCEL
inline constexpr uint8_t kDialogF2 = 36;   // OK, where allowed
inline constexpr int kButtonWidth = 10;
inline constexpr uint16_t kButtonHelp = 401;

// The entry defaults for the fields a dialog's caller adds next: dialog colours, trimmed
// text, overtype, control characters shown in white on red.
void SetDialogDefaults(const DialogContext& dialog);

// Runs the form `s` in a dialog from column `left`, row `top`, `width` columns wide, its
// fields using `height` rows.  kDialogOk or kDialogCancel.  The entry screen is disposed,
// except when the window cannot be opened (then the result is kDialogCancel).
uint8_t RunButtonDialog(const DialogContext& dialog, std::string_view title,
                        std::string_view footer, EntryScreen& s, int left, int top, int width,
                        int height, bool f2_means_ok);

// The pieces of RunButtonDialog.
// Shows the window and its footer, sets up the form and adds the buttons; null when the
// window cannot be made or shown.
WindowPtr OpenButtonDialog(const DialogContext& dialog, std::string_view title,
                           std::string_view footer, EntryScreen& s, int left, int top, int width,
                           int height);
// Adds a button field at a row and column of the dialog window, its caption centred in
// place in `caption`, with a shadow of half blocks when asked.  The form shows control
// characters as they are from then on: the markers of a current button are two.
void AddButton(const DialogContext& dialog, EntryScreen& s, std::string& caption, int width,
               int row, int col, uint8_t attr, bool shadow, uint16_t help_index);
// One pass of the form from its current field; a command that presses a button becomes
// kDialogOk or kDialogCancel.
uint8_t EditButtonDialog(const DialogContext& dialog, EntryScreen& s);
void CloseButtonDialog(const DialogContext& dialog, EntryScreen& s, WindowPtr window);
// Puts the markers 0x10 and 0x11 at the ends of the current button, or takes them away.
void MarkButton(const DialogContext& dialog, EntryScreen& s, bool on);
void ButtonPreEdit(const DialogContext& dialog, EntryScreen& s);
void ButtonPostEdit(const DialogContext& dialog, EntryScreen& s);

}  // namespace qcolor
