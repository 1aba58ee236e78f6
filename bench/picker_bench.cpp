// How the colour file picker scales with the number of colour files in a folder.
//
// For 50, 5,000 and 50,000 colour files in a temporary folder, on the headless console,
// prints the time to open the picker (from the call to the first key it waits for) and
// to handle one search keystroke that matches nothing (the worst case: every entry is
// compared), one that jumps to a far entry, and one page down.  The opening is also split
// into its parts: listing the folder, reading the files into the list, and showing the
// list.  The heap bound is raised so that every file gets an entry; the last column says
// how many entries the editor's usual 640 KiB heap holds.
//
// Usage: picker_bench [count ...]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/editor.h"
#include "dialogs/color_file_picker.h"
#include "platform/files.h"
#include "platform/headless_console.h"
#include "platform/key_codes.h"
#include "scheme/color_scheme.h"

namespace qcolor {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Colour files A00000.CLR ... with descriptions "Scheme 0" ...; the last one, named
// Z.CLR, is the far entry a search jumps to wherever the folder lists it.
void MakeFolder(const std::filesystem::path& dir, int count) {
  ColorScheme scheme;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, i + 1 == count ? "Z.CLR" : "A%05d.CLR", i);
    scheme.SetDescription("Scheme " + std::to_string(i));
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(scheme.data()), static_cast<long>(scheme.size()));
  }
}

// Runs one picker: the key hook times the work between the keys it hands out.
struct PickerTimes {
  double open_ms = 0;
  double miss_ms = 0, jump_ms = 0, page_ms = 0;
};

PickerTimes TimePicker(size_t heap_bound) {
  HeadlessConsole console;
  Platform platform(console, heap_bound);
  Editor editor(platform);

  // What each key is timed as: a miss (Q matches no line; each miss starts a new
  // search), a jump (Z finds Z.CLR, after Home has put the cursor on the first line), a
  // page down, or nothing.
  enum Kind { kUntimed, kMiss, kJump, kPage };
  struct Step {
    uint16_t key;
    Kind kind;
  };
  const uint16_t q = 0x1051, z = 0x2C5A;
  std::vector<Step> steps;
  for (int i = 0; i < 25; ++i) steps.push_back({q, kMiss});
  for (int i = 0; i < 15; ++i) {
    steps.push_back({keys::kHome, kUntimed});
    steps.push_back({z, kJump});
  }
  for (int i = 0; i < 15; ++i) steps.push_back({keys::kPgDn, kPage});
  steps.push_back({keys::kEsc, kUntimed});
  std::vector<double> by_kind[4];
  size_t next = 0;
  const Clock::time_point start = Clock::now();
  Clock::time_point handed_out = start;
  PickerTimes t;
  editor.pick.KeyHook = [&] {
    if (next == 0) {
      t.open_ms = MsSince(start);
    } else {
      by_kind[steps[next - 1].kind].push_back(MsSince(handed_out));
    }
    const uint16_t key = steps[std::min(next, steps.size() - 1)].key;
    ++next;
    handed_out = Clock::now();
    return key;
  };
  std::string name;
  PickColorFile(editor, "[ PICK A COLOR FILE ]", "", name);
  t.miss_ms = Median(by_kind[kMiss]);
  t.jump_ms = Median(by_kind[kJump]);
  t.page_ms = Median(by_kind[kPage]);
  return t;
}

void Run(int count) {
  char pattern[] = "/tmp/qcolor-picker-bench-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  const std::filesystem::path home = std::filesystem::current_path();
  MakeFolder(dir, count);
  std::filesystem::current_path(dir);

  // Listing the folder, then reading every file into a list, then showing the list.
  HeadlessConsole console;
  Platform platform(console, size_t{1} << 30);
  Editor editor(platform);
  Clock::time_point t0 = Clock::now();
  const size_t listed = FindFiles("*.CLR").size();
  const double find_ms = MsSince(t0);

  PickEntryListPtr list = NewPickEntryList(platform.heap, "[ PICK A COLOR FILE ]", {});
  t0 = Clock::now();
  ScanColorFiles("", *list);
  const double scan_ms = MsSince(t0);

  double show_ms = 0;
  t0 = Clock::now();
  editor.pick.KeyHook = [&] {
    show_ms = MsSince(t0);
    return keys::kEsc;
  };
  uint16_t result = 0, choice = 1;
  ShowPickEntryList(editor.pick, 10, 10, 10, *list, false, result, choice);

  // The same lines added again with the files already read: the list alone.
  std::vector<std::string> lines, names;
  for (uint16_t i = 1; i <= list->count; ++i) {
    lines.emplace_back(PickEntryText(*list, i));
    names.push_back(PickEntryName(*list, i));
  }
  PickEntryListPtr again = NewPickEntryList(platform.heap, "", {});
  t0 = Clock::now();
  for (size_t i = 0; i < lines.size(); ++i) AddPickEntry(*again, lines[i], names[i]);
  const double build_ms = MsSince(t0);

  HeadlessConsole small_console;
  Platform small(small_console);
  PickEntryListPtr fits = NewPickEntryList(small.heap, "", {});
  ScanColorFiles("", *fits);

  const PickerTimes t = TimePicker(size_t{1} << 30);
  std::printf("%7d %8zu %9.1f %9.1f %9.1f %9.2f | %9.1f | %9.0f %9.0f %9.0f | %7u\n", count, listed,
              find_ms, scan_ms, build_ms, show_ms, t.open_ms, t.miss_ms * 1000, t.jump_ms * 1000,
              t.page_ms * 1000, fits->count);

  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qcolor

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {50, 5000, 50000};
  std::printf(
      "Opening in milliseconds (find: list the folder; scan: read the files into the\n"
      "list; list: the list alone; show: window and first draw); one keystroke in\n"
      "microseconds, the median of 15 to 25.\n");
  std::printf("%7s %8s %9s %9s %9s %9s | %9s | %9s %9s %9s | %7s\n", "files", "listed", "find",
              "scan", "list", "show", "open ms", "miss us", "jump us", "pgdn us", "640KiB");
  for (int count : counts) qcolor::Run(count);
  return 0;
}
