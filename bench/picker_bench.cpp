// How the colour file picker scales with the number of colour files in a folder, with
// the time of opening split into its parts: listing the folder, reading the files into
// the list, the list alone, and showing it.  perf_report prints the same figures in
// short.
//
// Usage: picker_bench [count ...]   (default 50 5000 50000)
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/picker_timing.h"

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
  for (int count : counts) {
    const qcolor::bench::PickerFigures f = qcolor::bench::MeasurePicker(count);
    std::printf("%7d %8zu %9.1f %9.1f %9.1f %9.2f | %9.1f | %9.0f %9.0f %9.0f | %7zu\n", count,
                f.listed, f.find_ms, f.scan_ms, f.list_ms, f.show_ms, f.open_ms, f.miss_us,
                f.jump_us, f.page_us, f.fit_in_heap);
  }
  return 0;
}
