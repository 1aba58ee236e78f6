#include "dialogs/color_file_picker.h"

#include <algorithm>
#include <cstring>

#include "app/editor.h"
#include "platform/files.h"
#include "scheme/color_file.h"

namespace qcolor {
namespace {

// Where the picker's list stands on the screen and how many rows it may take.
constexpr int kListTop = 10, kListLeft = 10, kListRows = 10;

// The part of a colour file the picker reads: the lead byte, the signature (length byte
// and 7 characters) and the description.
constexpr size_t kSignatureEnd = Signature + 8;
constexpr size_t kDescriptionEnd = Description + kDescriptionSize;

// The description of the colour file `path`; false when it is no colour file or cannot
// be read far enough.  Only regular files are opened, and none is waited on.
bool ReadColorFileDescription(const std::string& path, std::string& description) {
  InputFile file;
  if (file.Open(path) != 0) return false;
  // One read for both fields; a file too short for either is no colour file here.
  uint8_t head[kDescriptionEnd];
  size_t got = 0;
  if (file.Read(head, sizeof head, got) != 0 || got < kSignatureEnd) return false;
  const bool signed_co =
      head[Signature] >= 2 && head[Signature + 1] == 'C' && head[Signature + 2] == 'O';
  if (!signed_co || got < kDescriptionEnd) return false;
  const auto* text = reinterpret_cast<const char*>(head + Description);
  description.assign(text, strnlen(text, kDescriptionSize));
  return true;
}

}  // namespace

std::string ColorFileLine(std::string_view file_name, std::string_view description) {
  std::string line(file_name);
  if (line.size() < 12) line.resize(12, ' ');
  line += " - ";
  line += description.substr(0, std::min(description.find('\0'), kDescriptionSize));
  return line;
}

int ScanColorFiles(const std::string& directory, PickEntryList& list) {
  const std::string folder = AddBackslash(directory);
  int found = 0;
  std::string description;
  for (const std::string& file_name : FindFiles(folder + "*.CLR")) {
    const std::string path = folder + file_name;
    // A name the editor cannot hold whole would load some other file, or none.
    if (path.size() > kMaxFileName) continue;
    if (!ReadColorFileDescription(path, description)) continue;
    ++found;
    AddPickEntry(list, ColorFileLine(file_name, description), file_name);
  }
  return found;
}

int16_t PickColorFile(Editor& editor, std::string_view title, const std::string& directory,
                      std::string& name) {
  name.clear();
  PickColorSet colors;
  std::copy_n(editor.scheme.data() + PickColorsSlot, colors.size(), colors.begin());
  PickEntryListPtr list = NewPickEntryList(editor.platform.heap, title, colors);

  if (ScanColorFiles(directory, *list) == 0) return -1;
  uint16_t result = kPickEntryQuit;
  uint16_t choice = 1;
  if (!ShowPickEntryList(editor.pick, kListTop, kListLeft, kListRows, *list, false, result, choice))
    return 0;
  const std::string file_name = PickEntryName(*list, choice);
  if (file_name.empty()) return 0;
  name = AddBackslash(directory) + file_name;
  return 1;
}

}  // namespace qcolor
