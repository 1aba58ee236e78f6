#include "dialogs/save_dialog.h"

#include "app/editor.h"
#include "scheme/color_file.h"
#include "scheme/scheme_apply.h"
#include "services/button_dialog.h"
#include "services/message_box.h"

namespace qcolor {
namespace {

constexpr size_t kNameLength = 8;
constexpr size_t kMaxColorFileName = 79;

// The name field names a file in the current folder: a path separator would put the file
// somewhere else, and a control character (a NUL above all) would make the name on disk
// differ from the one reported.
bool PlainFileName(std::string_view text, uint16_t& code, std::string& message) {
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\') {
      code = 9;
      message = "Illegal character entered.";
      return false;
    }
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

bool RunSaveDialog(Editor& editor) {
  EntrySystem& entry = editor.entry;
  EntryScreen form;
  entry.InitEntryScreen(form);
  SetDialogDefaults(editor);

  std::string name = editor.shell.ColorFileName.substr(0, kNameLength);
  name = name.substr(0, name.find('.'));
  entry.AddTextField(form, "Color File Name        : ", 2, 2, "!!!!!!!!", 2, 27, 8, 0,
                     PlainFileName, name);
  std::string description = editor.scheme.DescriptionText();
  entry.AddTextField(form, "Color File Description : ", 4, 2, std::string(kDescriptionSize, 'X'), 4,
                     27, 43, 0, nullptr, description);

  const uint8_t result = RunButtonDialog(
      editor, "[ Save Color File ]", "[ F10-Save/Quit, Esc/F3-Quit ]", form, 5, 10, 70, 4, false);
  if (result != kDialogOk) return false;
  editor.shell.ColorFileName = ColorFileNameFor(name);
  // An emptied description field keeps the description the scheme has.
  if (!description.empty()) editor.scheme.SetDescription(description);
  return true;
}

std::string SaveReport(const std::string& name, int16_t result) {
  return result != 0 ? "Error Saving Color File " + name : "Color file " + name + " Saved";
}

int16_t SaveColorScheme(Editor& editor, const std::string& name) {
  CollectColorScheme(editor);
  const int16_t result = SaveColorFile(editor.scheme, name);
  MessageBox(editor, SaveReport(name, result), 10000);
  return result;
}

}  // namespace qcolor
