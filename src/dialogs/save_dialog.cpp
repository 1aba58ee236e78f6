#include "dialogs/save_dialog.h"

#include "platform/files.h"
#include "scheme/color_file.h"
#include "services/button_dialog.h"

namespace qcolor {
namespace {

constexpr size_t kNameLength = 8;
constexpr size_t kMaxColorFileName = 79;

// The name field names a file in the current folder: a path separator would put the file
// somewhere else, a control character (a NUL above all) would make the name on disk
// differ from the one reported, a wildcard could not be typed to load the file again, and
// an empty name would give a hidden ".CLR".
bool PlainFileName(std::string_view text, uint16_t& code, std::string& message) {
  bool empty = true;
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\' || ch == '*' || ch == '?') {
      code = 9;
      message = "Illegal character entered.";
      return false;
    }
    empty = empty && ch == ' ';
  }
  if (empty) {
    code = 6;
    message = "Field is required.";
    return false;
  }
  return true;
}

}  // namespace

std::string ColorFileNameFor(std::string_view name) {
  std::string file(name);
  const size_t dot = file.rfind('.');
  if (dot != std::string::npos && file.find('\\', dot) == std::string::npos) {
    file.resize(dot + 1);
    file += "CLR";
  } else {
    file += ".CLR";
  }
  return file.substr(0, kMaxColorFileName);
}

SaveForm StartingSaveForm(std::string_view color_file_name, const ColorScheme& scheme) {
  std::string name(color_file_name.substr(0, kNameLength));
  name = name.substr(0, name.find('.'));
  return SaveForm{name, scheme.DescriptionText()};
}

bool RunSaveDialog(const DialogContext& dialog, SaveForm& form) {
  EntrySystem& entry = dialog.entry;
  EntryScreen screen;
  entry.InitEntryScreen(screen);
  SetDialogDefaults(dialog);

  SaveForm typed = form;
  entry.AddTextField(screen, "Color File Name        : ", 2, 2, "!!!!!!!!", 2, 27, 8, 0,
                     PlainFileName, typed.name);
  entry.AddTextField(screen, "Color File Description : ", 4, 2, std::string(kDescriptionSize, 'X'),
                     4, 27, 43, 0, nullptr, typed.description);

  const uint8_t result = RunButtonDialog(
      dialog, "[ Save Color File ]", "[ F10-Save/Quit, Esc/F3-Quit ]", screen, 5, 10, 70, 4, false);
  if (result != kDialogOk) return false;
  form = typed;
  return true;
}

bool MayReplace(const DialogContext& dialog, const std::string& file,
                const std::optional<FileId>& came_from) {
  const std::optional<FileId> existing = IdentifyFile(file);
  if (!existing || existing == came_from) return true;

  std::string name = file;
  std::string description;
  ReadColorFileDescription(file, description);  // a file that is no colour file has none
  EntrySystem& entry = dialog.entry;
  EntryScreen screen;
  entry.InitEntryScreen(screen);
  SetDialogDefaults(dialog);
  const FieldOptions shown{.protect = true};  // shown, not edited
  entry.AddTextField(screen, "File        : ", 2, 2, "", 2, 16, 50, 0, nullptr, name, shown);
  entry.AddTextField(screen, "Description : ", 4, 2, "", 4, 16, 50, 0, nullptr, description, shown);
  // The dialog starts on CANCEL: an Enter meant for something else replaces nothing.
  screen.current_number = 3;
  return RunButtonDialog(dialog, "[ Replace Color File ]", "[ F10-Replace, Esc/F3-Back ]", screen,
                         5, 10, 70, 4, false) == kDialogOk;
}

std::string SaveReport(const std::string& name, int16_t result) {
  return result != 0 ? "Error Saving Color File " + name : "Color file " + name + " Saved";
}

}  // namespace qcolor
