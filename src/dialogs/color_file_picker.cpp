#include "dialogs/color_file_picker.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "scheme/color_file.h"

namespace qcolor {
namespace {

// Where the picker's list stands on the screen and how many rows it may take.
constexpr int kListTop = 10, kListLeft = 10, kListRows = 10;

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
    // When memory runs short the list stops: the files listed so far are shown, in a
    // window the list kept room for.
    if (!AddPickEntry(list, ColorFileLine(file_name, description), file_name)) break;
  }
  return found;
}

int16_t PickColorFile(Heap& heap, PickList& pick, const PickColorSet& colors,
                      std::string_view title, const std::string& directory, std::string& name) {
  name.clear();
  PickEntryListPtr list = NewPickEntryList(heap, title, colors);
  list->reserve = PickEntryListWindowBytes(pick, kListTop, kListLeft, kListRows, *list);

  if (ScanColorFiles(directory, *list) == 0) return -1;
  uint16_t result = kPickEntryQuit;
  uint16_t choice = 1;
  if (!ShowPickEntryList(pick, kListTop, kListLeft, kListRows, *list, false, result, choice))
    return 0;
  const std::string file_name = PickEntryName(*list, choice);
  if (file_name.empty()) return 0;
  name = AddBackslash(directory) + file_name;
  return 1;
}

}  // namespace qcolor
