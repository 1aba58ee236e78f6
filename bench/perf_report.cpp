// perf_report: the editor's performance on this machine, each figure beside its aim.
//
//   start-up  build/qcolor in a pseudo terminal: start to its first output and to the
//             last byte of its first frame, beside a program that only prints;
//   bytes     what the renderer writes for one move of the menu highlight with its
//             sample redrawn, beside the cells that changed and what writing them
//             plainly, in order, takes (bench/support/frame_bound.h);
//   keys      processor instructions per key over a scripted session of 10,000 keys,
//             counted by valgrind's callgrind (repeatable, unlike times), and the time
//             per key without valgrind;
//   idle      processor time the editor uses in 10 s of waiting for a key;
//   memory    the most resident memory (VmHWM) of build/qcolor during a session;
//   picker    opening and searching the colour file picker at 50, 5,000 and 50,000
//             files, and opening it beside the floor program (bench/picker_floor) in
//             the same run;
//   moves     instructions per move of each kind (a screen's box, the outer box, Message
//             list and Message reader, the colour grid), under callgrind;
//   syscalls  system calls per key of build/qcolor in a pseudo terminal, under strace;
//   typeahead instructions per entry compared by a type-ahead search, under callgrind.
// The summary at the end is the table of figures and aims.
//
// Usage: perf_report [section ...]   (all sections by default)
// perf_report --session COUNT [--no-render] runs the key session alone, --moves KIND COUNT
// one kind of move, --typeahead SEARCHES the picker's searches in the current folder; the
// sections run them so under callgrind.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/editor.h"
#include "platform/headless_console.h"
#include "platform/key_codes.h"
#include "platform/terminal/screen_renderer.h"
#include "support/absent_name_floor.h"
#include "support/frame_bound.h"
#include "support/key_session.h"
#include "support/move_scripts.h"
#include "support/picker_floor.h"
#include "support/picker_timing.h"
#include "support/pty_editor.h"
#include "support/scratch_folder.h"
#include "support/terminal_kinds.h"

namespace qcolor::bench {
namespace {

constexpr size_t kSessionKeys = 10'000;

// The closing table: every figure with its aim.
struct Report {
  struct Verdict {
    std::string figure, value, aim;
    bool met;
  };
  std::vector<Verdict> verdicts;

  void Judge(std::string figure, std::string value, std::string aim, bool met) {
    verdicts.push_back({std::move(figure), std::move(value), std::move(aim), met});
  }
};

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string WithFloor(double value, double floor) {
  return Format("%.2f", value) + Format(" (floor %.2f)", floor);
}

double Ratio(size_t a, size_t b) {
  return b == 0 ? 0 : static_cast<double>(a) / static_cast<double>(b);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Best(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

void Heading(const char* title) {
  std::printf("\n== %s\n", title);
}

std::string SelfPath() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return n > 0 ? std::string(self, static_cast<size_t>(n)) : "perf_report";
}

// --- Start-up -------------------------------------------------------------------------

// Starts are taken this many times each: the medians of fewer wander by a millisecond from
// run to run on a shared machine.
constexpr int kStarts = 60;

void StartUp(const std::string& qcolor, Report& report, int files) {
  const std::string title = "Start to first frame (build/qcolor in a pseudo terminal of 80 x 25, " +
                            std::to_string(kStarts) + " runs)";
  Heading(files == 0 ? title.c_str() : "The same in a folder of 50,000 files without KELDOR.CLR");
  ScratchFolder folder(false);
  for (int i = 0; i < files; ++i)
    std::ofstream(folder.path() / ("F" + std::to_string(i) + ".TXT")) << "x";
  // What starting any program in a pseudo terminal costs here, and in a big folder what
  // one that lists it (start_floor, beside this program) costs, taken turn about with the
  // editor so that all meet the same load.
  const std::string self = SelfPath();
  const std::string start_floor = self.substr(0, self.rfind('/')) + "/start_floor";
  const auto first_output_ms = [&folder](const std::string& program, const char* argument) {
    PtyEditor started(program, folder.path().string(), argument);
    std::string out;
    return started.ReadUntil(out, 5000, [](const std::string& o) { return !o.empty(); })
               ? MsSince(started.started())
               : -1;
  };
  std::vector<double> baseline, listing_start, first_output, first_frame, faults;
  for (int run = 0; run < kStarts; ++run) {
    if (const double ms = first_output_ms("/usr/bin/printf", "x"); ms >= 0) baseline.push_back(ms);
    if (files > 0)
      if (const double ms = first_output_ms(start_floor, nullptr); ms >= 0)
        listing_start.push_back(ms);
    PtyEditor editor(qcolor, folder.path().string());
    std::string out;
    double first = -1;
    const double frame = editor.FirstFrame(out, &first);
    if (frame < 0) {
      std::printf("no frame from %s (output: %zu bytes)\n", qcolor.c_str(), out.size());
      report.Judge("start to first frame", "no frame", "<= +3 ms", false);
      return;
    }
    first_output.push_back(first);
    first_frame.push_back(frame);
    faults.push_back(static_cast<double>(editor.PageFaults()));
  }
  std::printf("%-34s %9s %9s\n", "", "median", "best");
  std::printf("%-34s %6.2f ms %6.2f ms\n", "printf x, for comparison", Median(baseline),
              Best(baseline));
  std::printf("%-34s %6.2f ms %6.2f ms\n", "qcolor: first output", Median(first_output),
              Best(first_output));
  std::printf("%-34s %6.2f ms %6.2f ms   (aim: under 20 ms)\n", "qcolor: first frame complete",
              Median(first_frame), Best(first_frame));
  const double own = Median(first_frame) - Median(baseline);
  std::printf("%-34s %6.2f ms\n", "qcolor's own part (medians)", own);
  std::printf("%-34s %6.0f\n", "qcolor: page faults to it (median)", Median(faults));
  if (files == 0) {
    report.Judge("start to first frame, beyond printf", Format("+%.2f ms", own), "<= +3 ms",
                 own <= 3);
    return;
  }
  // No KELDOR.CLR answers here, which only a listing of the folder tells, or looking up
  // every spelling that would answer: the lesser, beyond printf, is the floor.
  std::printf("%-34s %6.2f ms %6.2f ms\n", "start_floor: lists, prints x", Median(listing_start),
              Best(listing_start));
  const double floor = Median(listing_start) - Median(baseline);
  std::printf("%-34s %6.2f ms\n", "its own part: the floor (medians)", floor);
  const std::vector<std::string> spellings = AnsweringSpellings("KELDOR.CLR");
  std::vector<double> listing, lookups;
  for (int run = 0; run < 20; ++run) {
    listing.push_back(ListingMs(folder.path()));
    lookups.push_back(LookupsMs(folder.path(), spellings));
  }
  std::printf("%-34s %6.2f ms %6.2f ms\n", "listing alone, in this process", Median(listing),
              Best(listing));
  std::printf("%-34s %6.2f ms %6.2f ms   (%zu spellings answer)\n",
              "looking up each spelling instead", Median(lookups), Best(lookups), spellings.size());
  report.Judge("the same, 50,000 files", Format("+%.2f ms", own) + Format(" (floor +%.2f)", floor),
               "<= +3 ms", own <= 3);
}

// --- Bytes per highlight move ---------------------------------------------------------

// The moves the bytes section makes.  Set-up keys (category -1) are not counted.
enum Category { SetUp = -1, OuterBox, ScreenBox, Chooser, Categories };
const char* const kCategoryNames[Categories] = {
    "outer box, every step down (new sample)",
    "message reader box, every step down",
    "colour chooser, every step right",
};

struct Step {
  uint16_t key;
  int category;
  std::string label;
};

std::vector<Step> MoveSteps() {
  static const char* const kOuterItems[] = {
      "Open color file", "Save color file", "Title screen",   "Menus",
      "Pick lists",      "Message list",    "Message reader", "Dialog boxes",
      "Internal editor", "Message boxes",   "Help window",    "Text viewer",
      "New files flag",  "New bulletins",   "Window Shadow",  "Chisel Shade"};
  std::vector<Step> steps;
  for (size_t i = 1; i < std::size(kOuterItems); ++i)
    steps.push_back(
        {keys::kDown, OuterBox, std::string(kOuterItems[i - 1]) + " -> " + kOuterItems[i]});
  steps.push_back({keys::kHome, SetUp, ""});
  for (int i = 0; i < 6; ++i) steps.push_back({keys::kDown, SetUp, ""});
  steps.push_back({keys::kEnter, SetUp, ""});  // the message reader's box
  for (int i = 1; i <= 15; ++i)
    steps.push_back({keys::kDown, ScreenBox, "message reader box, step " + std::to_string(i)});
  steps.push_back({keys::kEnter, SetUp, ""});  // the chooser on its last element
  for (int i = 1; i <= 15; ++i)
    steps.push_back({keys::kRight, Chooser, "colour chooser, step " + std::to_string(i)});
  steps.push_back({keys::kEsc, SetUp, ""});
  return steps;
}

constexpr const char* kHeadline = "Message list -> Message reader";

struct StepBytes {
  size_t written = 0;
  FrameBoundCost bound;
};

struct KindBytes {
  TerminalKind kind;
  std::optional<ScreenRenderer> renderer;
  std::optional<FrameBound> bound;  // UTF-8 terminals only
  size_t first_frame = 0;
  std::vector<StepBytes> steps;
};

void PrintMoveRow(const std::string& what, size_t moves, const StepBytes& b) {
  const double ratio = Ratio(b.written, b.bound.Total());
  std::printf("%-44s %5zu %6zu %5zu %6zu %6zu %6zu %7zu %6zu %8zu %6.2f\n", what.c_str(), moves,
              b.bound.changed_cells, b.bound.runs, b.bound.glyph_bytes, b.bound.move_bytes,
              b.bound.color_bytes + b.bound.cursor_bytes, b.bound.Total(), b.bound.floor_bytes,
              b.written, ratio);
}

void Bytes(const std::string& qcolor, Report& report) {
  Heading(
      "Bytes written for a highlight move, beside what writing its changed cells in order takes "
      "and the floor");
  const std::vector<Step> steps = MoveSteps();
  std::vector<KindBytes> kinds;
  for (const TerminalKind& k : TerminalKinds()) {
    std::string error;
    auto caps = CapsFor(k, error);
    if (!caps) {
      std::printf("%s: %s\n", k.name, error.c_str());
      continue;
    }
    KindBytes kb{k, std::nullopt, std::nullopt, 0, std::vector<StepBytes>(steps.size())};
    kb.renderer.emplace(*caps, 80, 25);
    if (k.utf8) kb.bound.emplace(caps->depth, 80, 25);
    kinds.push_back(std::move(kb));
  }

  ScratchFolder folder;
  HeadlessConsole console;
  Platform platform(console);
  Editor editor(platform);
  // The editor presents its screen when it waits for a key that has not come yet, so each
  // key comes a millisecond after the editor is ready for it, as when a user types.
  console.Idle(1);
  for (const Step& s : steps) {
    console.Key(s.key);
    console.Idle(1);
  }
  console.SetIdleAllowance(0);
  console.on_present = [&](const Screen& screen, const PointerOverlay&) {
    // The frames presented after the n-th key belong to step n - 1; before any key, it is
    // the first frame.
    const size_t done = steps.size() - (console.ScriptLeft() - 1) / 2;
    for (KindBytes& kb : kinds) {
      std::string out;
      kb.renderer->SetFrame(screen, PointerOverlay{});
      kb.renderer->Flush(out);
      const FrameBoundCost cost = kb.bound ? kb.bound->Next(screen) : FrameBoundCost{};
      if (done == 0) {
        kb.first_frame += out.size();
      } else {
        kb.steps[done - 1].written += out.size();
        kb.steps[done - 1].bound += cost;
      }
    }
  };
  try {
    RunEditor(editor, qcolor);
  } catch (const InputExhausted&) {
  }

  for (KindBytes& kb : kinds) {
    std::printf("\n%s: first frame %zu bytes\n", kb.kind.name, kb.first_frame);
    if (!kb.bound) {
      std::printf("(no UTF-8: glyphs go through the alternate character set; no bound)\n");
      continue;
    }
    std::printf("%-44s %5s %6s %5s %6s %6s %6s %7s %6s %8s %6s\n", "", "moves", "cells", "runs",
                "glyph", "moves", "colour", "plain", "floor", "written", "ratio");
    StepBytes totals[Categories];
    size_t counts[Categories] = {};
    size_t worst = 0;
    double worst_ratio = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      const int c = steps[i].category;
      if (c == SetUp) continue;
      const StepBytes& b = kb.steps[i];
      if (b.bound.floor_bytes > b.written)
        std::printf("(the floor is wrong: %zu bytes, above the %zu written for %s)\n",
                    b.bound.floor_bytes, b.written, steps[i].label.c_str());
      totals[c].written += b.written;
      totals[c].bound += b.bound;
      ++counts[c];
      const double ratio = Ratio(b.written, b.bound.Total());
      if (ratio > worst_ratio) {
        worst_ratio = ratio;
        worst = i;
      }
      if (steps[i].label == kHeadline) {
        PrintMoveRow("one move: " + steps[i].label, 1, b);
        if (&kb == &kinds.front()) {
          const double per_cell = Ratio(b.written, b.bound.changed_cells);
          report.Judge("bytes per changed cell, list <-> reader",
                       WithFloor(per_cell, Ratio(b.bound.floor_bytes, b.bound.changed_cells)),
                       "<= 2.0", per_cell <= 2.0);
        }
      }
    }
    for (int c = 0; c < Categories; ++c) PrintMoveRow(kCategoryNames[c], counts[c], totals[c]);
    PrintMoveRow("worst: " + steps[worst].label, 1, kb.steps[worst]);
    if (&kb == &kinds.front()) {
      const char* const names[Categories] = {"outer box", "screen's box", "colour grid"};
      const double aims[Categories] = {2.0, 2.0, 2.6};
      for (int c = 0; c < Categories; ++c) {
        const double per_cell = Ratio(totals[c].written, totals[c].bound.changed_cells);
        const double floor = Ratio(totals[c].bound.floor_bytes, totals[c].bound.changed_cells);
        report.Judge(std::string("bytes per changed cell, ") + names[c], WithFloor(per_cell, floor),
                     "<= " + Format("%.1f", aims[c]), per_cell <= aims[c]);
      }
    }
  }
  std::printf(
      "\n(cells: cells changed; runs: runs of changed cells in a row; plain = the changed cells\n"
      "written in order, top to bottom and left to right: glyph bytes + the shortest cursor\n"
      "move before each run + the shortest colour change wherever the colour changes, cursor\n"
      "shown or hidden included; written is fewer where the renderer takes each colour once a\n"
      "frame, writes over a short gap instead of moving, and repeats characters (REP);\n"
      "floor = the fewest bytes any writer could take by printing and repeating characters,\n"
      "moving the cursor and changing colour, every cell exact, only one-byte characters\n"
      "repeated, each stretch of changed cells in one colour written in one go:\n"
      "its glyphs, and the least over every order of the stretches of the moves and colour\n"
      "changes between them (exact up to 16 stretches a frame, beyond a bound certain to be\n"
      "no more), from any colour the terminal may have)\n");
}

// --- Instructions per key -------------------------------------------------------------

bool HaveValgrind() {
  return std::system("valgrind --version >/dev/null 2>&1") == 0;
}

// Runs this command with `args` under callgrind; the instructions it counted, and the
// output file.
std::optional<uint64_t> CallgrindRun(const std::vector<std::string>& args,
                                     const std::string& file) {
  std::fflush(stdout);  // or the child would write it again
  const pid_t pid = fork();
  if (pid == 0) {
    if (freopen("/dev/null", "w", stdout) == nullptr ||
        freopen("/dev/null", "w", stderr) == nullptr)
      _exit(126);
    const std::string out = "--callgrind-out-file=" + file;
    const std::string self = SelfPath();
    std::vector<const char*> argv = {"valgrind", "--tool=callgrind", out.c_str(), self.c_str()};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    execvp("valgrind", const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    for (const char* tag : {"summary: ", "totals: "})
      if (line.rfind(tag, 0) == 0)
        return std::strtoull(line.c_str() + std::strlen(tag), nullptr, 10);
  }
  return std::nullopt;
}

// Runs the key session under callgrind.
std::optional<uint64_t> CallgrindInstructions(size_t keys, bool render, const std::string& file) {
  std::vector<std::string> args = {"--session", std::to_string(keys)};
  if (!render) args.emplace_back("--no-render");
  return CallgrindRun(args, file);
}

// The functions that cost the most instructions of their own, from callgrind_annotate,
// with the project's source paths shortened to src/...
void PrintTopFunctions(const std::string& file, int count) {
  const std::string command = "callgrind_annotate --inclusive=no " + file + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return;
  char line[4096];
  bool header = false, table = false;
  int printed = 0;
  while (fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    if (!table) {
      // The table follows the line of dashes under its heading "Ir  file:function".
      if (text.find("file:function") != std::string::npos) header = true;
      if (header && text.rfind("-----", 0) == 0) table = true;
      continue;
    }
    if (printed >= count || text.find_first_not_of(" \n") == std::string::npos) continue;
    text = text.substr(0, text.find(" ["));  // the object file
    const size_t path = text.find("  /"), src = text.find("/src/");
    if (path != std::string::npos && src != std::string::npos && src > path)
      text.erase(path + 2, src + 1 - (path + 2));
    if (text.size() > 120) text = text.substr(0, 117) + "...";
    std::printf("  %s\n", text.c_str());
    ++printed;
  }
  pclose(pipe);
}

void Keys(const std::string& qcolor, Report& report) {
  Heading("Processing per key, a scripted session of 10,000 keys on the headless console");
  std::printf(
      "(menu moves, the colour chooser, screen boxes, hot letters, the desktop character\n"
      "picker, the colour file picker with type-ahead, the save dialog left with Esc, the\n"
      "switches; every frame rendered for xterm-256color as the binary does)\n");
  const std::vector<uint16_t> keys = MakeKeySession(kSessionKeys);
  const SessionRun empty = RunKeySession(qcolor, {}, true);
  const SessionRun run = RunKeySession(qcolor, keys, true);
  const double per_key_us = (run.ms - empty.ms) * 1000 / static_cast<double>(run.keys);
  std::printf("keys read %zu, frames %zu, bytes written %zu (%.0f per key)\n", run.keys, run.frames,
              run.bytes, Ratio(run.bytes, run.keys));
  std::printf("time per key without valgrind: %.1f us (wall time, start-up taken off)\n",
              per_key_us);

  if (!HaveValgrind()) {
    std::printf("valgrind is not installed: instructions per key not counted\n");
    report.Judge("instructions per key", "not counted", "(figure only)", true);
    return;
  }
  ScratchFolder folder(false);
  const std::string base = (folder.path() / "base.out").string();
  const std::string full = (folder.path() / "session.out").string();
  const std::string plain = (folder.path() / "plain.out").string();
  const auto i0 = CallgrindInstructions(0, true, base);
  const auto i1 = CallgrindInstructions(kSessionKeys, true, full);
  const auto i2 = CallgrindInstructions(kSessionKeys, false, plain);
  const auto i3 = CallgrindInstructions(0, false, base);
  if (!i0 || !i1 || !i2 || !i3) {
    std::printf("callgrind did not run the session\n");
    report.Judge("instructions per key", "not counted", "(figure only)", false);
    return;
  }
  const double per_key = static_cast<double>(*i1 - *i0) / kSessionKeys;
  const double per_key_plain = static_cast<double>(*i2 - *i3) / kSessionKeys;
  std::printf("start-up and end alone:           %12" PRIu64 " instructions\n", *i0);
  std::printf("with the 10,000 keys:             %12" PRIu64 " instructions\n", *i1);
  std::printf("per key, rendering included:      %12.0f instructions\n", per_key);
  std::printf("per key, the editor alone:        %12.0f instructions\n", per_key_plain);
  std::printf("per key, the renderer's share:    %12.0f instructions\n", per_key - per_key_plain);
  std::printf("the functions with the most instructions of their own over the session:\n");
  PrintTopFunctions(full, 8);
  report.Judge("session of 10,000 keys: instructions per key",
               Format("%.0f", per_key) + " (editor " + Format("%.0f", per_key_plain) + ")",
               "<= 28000", per_key <= 28000);
}

int MovesCommand(int argc, char** argv) {
  const size_t count = std::strtoul(argv[3], nullptr, 10);
  const bool render = !(argc > 4 && std::strcmp(argv[4], "--no-render") == 0);
  const std::vector<uint16_t> keys = MoveScript(argv[2], count);
  const SessionRun run = RunKeySession(FindQcolor(), keys, render);
  return !keys.empty() && run.keys == keys.size() ? 0 : 1;
}

int SessionCommand(int argc, char** argv) {
  const size_t count = std::strtoul(argv[2], nullptr, 10);
  const bool render = !(argc > 3 && std::strcmp(argv[3], "--no-render") == 0);
  const SessionRun run = RunKeySession(FindQcolor(), MakeKeySession(count), render);
  return run.keys == count ? 0 : 1;
}

// --- Instructions per move -------------------------------------------------------------

void Moves(Report& report) {
  Heading("Instructions per move (callgrind; the run with 40 moves less the one without)");
  if (!HaveValgrind()) {
    std::printf("valgrind is not installed: not counted\n");
    return;
  }
  struct Aim {
    const char* kind;
    const char* figure;
    double aim;
  };
  const Aim aims[] = {{"box", "menu move in a screen's box: instructions", 20000},
                      {"outer", "outer-box move, new sample: instructions", 30000},
                      {"list-reader", "Message list <-> Message reader: instructions", 40000},
                      {"grid", "colour-grid move, sample redrawn: instructions", 20000}};
  constexpr size_t kMoves = 40;
  ScratchFolder folder(false);
  for (const Aim& a : aims) {
    const std::string file = (folder.path() / "moves.out").string();
    const auto with = CallgrindRun({"--moves", a.kind, std::to_string(kMoves)}, file);
    const auto without = CallgrindRun({"--moves", a.kind, "0"}, file);
    const auto plain =
        CallgrindRun({"--moves", a.kind, std::to_string(kMoves), "--no-render"}, file);
    const auto plain0 = CallgrindRun({"--moves", a.kind, "0", "--no-render"}, file);
    if (!with || !without || !plain || !plain0) {
      std::printf("%s: callgrind did not run\n", a.kind);
      continue;
    }
    const double per_move = static_cast<double>(*with - *without) / kMoves;
    const double editor = static_cast<double>(*plain - *plain0) / kMoves;
    std::printf("%-12s %9.0f instructions per move (editor %.0f, renderer %.0f)\n", a.kind,
                per_move, editor, per_move - editor);
    report.Judge(a.figure, Format("%.0f", per_move), "<= " + Format("%.0f", a.aim),
                 per_move <= a.aim);
  }
}

// --- System calls per key ---------------------------------------------------------------

// Keys typed for the count, and the time between them.
constexpr int kCountedKeys = 200, kKeyGapMs = 15;

// The system calls build/qcolor makes in a pseudo terminal while `keys` Down keys are typed,
// a user's pace apart, from start to quit.  Every run lasts as long as one of kCountedKeys
// keys, so that the clock's writes (one a second) are the same in each.
long SyscallsFor(const std::string& qcolor, int keys) {
  ScratchFolder folder(false);
  const std::string counts = (folder.path() / "strace.txt").string();
  const std::string script = (folder.path() / "traced").string();
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nexec strace -f -c -o '" << counts << "' '" << qcolor << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  {
    PtyEditor editor(script, folder.path().string());
    std::string out;
    if (editor.FirstFrame(out) < 0) return -1;
    editor.Drain(200);
    for (int i = 0; i < keys; ++i) {
      editor.Type(keys::kDown);
      editor.Drain(kKeyGapMs);
    }
    editor.Drain(kKeyGapMs * (kCountedKeys - keys));
    editor.Quit();
  }
  std::ifstream in(counts);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find("total") != std::string::npos) last = line;
  // "100.00    0.004    12    345    6 total": the calls are the fourth field.
  std::istringstream fields(last);
  std::string a, b, c;
  long calls = -1;
  fields >> a >> b >> c >> calls;
  return calls;
}

void Syscalls(const std::string& qcolor, Report& report) {
  Heading("System calls per key (build/qcolor under strace, 200 keys less none, as long)");
  if (std::system("strace -V >/dev/null 2>&1") != 0) {
    std::printf("strace is not installed: not counted\n");
    return;
  }
  const long none = SyscallsFor(qcolor, 0), some = SyscallsFor(qcolor, kCountedKeys);
  if (none < 0 || some < 0) {
    std::printf("strace did not run the editor\n");
    return;
  }
  const double per_key = static_cast<double>(some - none) / kCountedKeys;
  std::printf("start and quit: %ld calls; with %d keys: %ld; per key %.2f\n", none, kCountedKeys,
              some, per_key);
  // A tick of the clock may fall into one run and not the other: a wait that ends and a
  // write, two calls either way.
  const double tick = 2.0 / kCountedKeys;
  std::printf("(both runs last %d ms; a clock tick more in either moves the figure by %.3f)\n",
              kKeyGapMs * kCountedKeys, tick);
  report.Judge("system calls per key", Format("%.2f", per_key), "<= 3", per_key <= 3 + tick);
}

// --- Type-ahead -------------------------------------------------------------------------

void TypeAhead(Report& report) {
  Heading("Type-ahead: instructions per entry compared (callgrind, 5,000 files)");
  if (!HaveValgrind()) {
    std::printf("valgrind is not installed: not counted\n");
    return;
  }
  constexpr int kFiles = 5000, kSearches = 20;
  ScratchFolder folder;
  WriteColorFiles(folder.path(), kFiles, "A");
  const std::string file = (folder.path() / "typeahead.out").string();
  const auto with = CallgrindRun({"--typeahead", std::to_string(kSearches)}, file);
  const auto without = CallgrindRun({"--typeahead", "0"}, file);
  if (!with || !without) {
    std::printf("callgrind did not run\n");
    return;
  }
  const double per_entry = static_cast<double>(*with - *without) / (kSearches * kFiles);
  std::printf("%.1f instructions per entry\n", per_entry);
  report.Judge("picker type-ahead: instructions per entry", Format("%.1f", per_entry), "<= 30",
               per_entry <= 30);
}

// --- Idle -----------------------------------------------------------------------------

void Idle(const std::string& qcolor, Report& report) {
  Heading("Idle: processor time while the editor waits 10 s for a key");
  ScratchFolder folder(false);
  PtyEditor editor(qcolor, folder.path().string());
  std::string out;
  if (editor.FirstFrame(out) < 0) {
    std::printf("no frame\n");
    report.Judge("idle CPU over 10 s", "no frame", "0.00 s", false);
    return;
  }
  editor.Drain(100);
  const double before = editor.CpuSeconds();
  out.clear();
  editor.ReadUntil(out, 10'000, [](const std::string&) { return false; });
  const double used = editor.CpuSeconds() - before;
  std::printf(
      "idle CPU over 10 s: %.4f s   (%zu bytes written meanwhile: the clock; aim: 0.00 s)\n", used,
      out.size());
  report.Judge("idle CPU over 10 s", Format("%.4f s", used), "0.00 s", used < 0.005);
}

// --- Memory ---------------------------------------------------------------------------

void Memory(const std::string& qcolor, Report& report) {
  Heading("Memory: build/qcolor in a pseudo terminal, through a session of 1,500 keys");
  ScratchFolder folder(false);
  WriteSessionColorFiles(folder.path());
  PtyEditor editor(qcolor, folder.path().string());
  std::string out;
  if (editor.FirstFrame(out) < 0) {
    std::printf("no frame\n");
    report.Judge("peak memory", "no frame", "under 8 MiB", false);
    return;
  }
  const long at_start = editor.PeakMemoryKiB();
  for (uint16_t key : MakeKeySession(1500)) editor.Type(key);
  editor.Drain(200);
  const long peak = editor.PeakMemoryKiB(), now = editor.MemoryKiB();
  const int exit_code = editor.Quit();
  std::printf("peak resident memory (VmHWM) after the first frame: %6ld KiB\n", at_start);
  std::printf(
      "peak resident memory (VmHWM) after the session:     %6ld KiB  (aim: under 8192 KiB)\n",
      peak);
  std::printf("resident memory (VmRSS) at the end:                 %6ld KiB\n", now);
  std::printf("the editor then left by its quit item with exit code %d\n", exit_code);
  report.Judge("resident memory (VmHWM)", Format("%.2f MiB", static_cast<double>(peak) / 1024),
               "<= 3.5 MiB", peak > 0 && peak <= 3584);
}

// --- Picker ---------------------------------------------------------------------------

void Picker(Report& report) {
  Heading("Colour file picker: opening and searching, heap bound raised to hold every file");
  std::printf("%7s | %9s %9s | %9s %10s | %9s %9s | %8s\n", "files", "open ms", "us/file",
              "search us", "ns/entry", "jump us", "pgdn us", "640KiB");
  std::vector<PickerFigures> figures;
  for (int files : {50, 5000, 50000}) {
    const PickerFigures f = MeasurePicker(files);
    std::printf("%7d | %9.1f %9.1f | %9.0f %10.1f | %9.0f %9.0f | %8zu\n", f.files, f.open_ms,
                f.open_ms * 1000 / f.files, f.miss_us, f.miss_us * 1000 / f.files, f.jump_us,
                f.page_us, f.fit_in_heap);
    figures.push_back(f);
  }
  std::printf(
      "(search: a letter that matches nothing, so every entry is compared; 640KiB: the entries\n"
      "the editor's usual heap holds; aim: linear growth, the cost per file at 50,000 files\n"
      "within 2x of that at 5,000)\n");
  const PickerFigures& mid = figures[1];
  const PickerFigures& big = figures[2];
  const double open_growth = (big.open_ms / big.files) / (mid.open_ms / mid.files);
  const double search_growth = (big.miss_us / big.files) / (mid.miss_us / mid.files);
  report.Judge("picker open, cost per file 50,000 / 5,000", Format("%.2f", open_growth),
               "linear (<= 2)", open_growth <= 2);

  std::printf(
      "\nOpening the picker as the editor does (its own heap) beside the floor program,\n"
      "taken turn about in the same folder (medians of 5):\n");
  for (int files : {5000, 50000}) {
    ScratchFolder folder;
    WriteColorFiles(folder.path(), files, "A");
    std::vector<double> open, floor;
    size_t read = 0;
    for (int run = 0; run < 5; ++run) {
      floor.push_back(PickerFloorMs(".", read));
      open.push_back(PickerOpenMs());
    }
    const double ratio = Median(open) / Median(floor);
    std::printf("%6d files: picker %8.1f ms, floor %8.1f ms (%zu files read): %.2fx\n", files,
                Median(open), Median(floor), read, ratio);
    report.Judge("picker open at " + std::to_string(files) + " files / floor",
                 Format("%.2f", ratio), "<= 1.3", ratio <= 1.3);
  }
  report.Judge("picker search, cost per entry 50,000 / 5,000", Format("%.2f", search_growth),
               "linear (<= 2)", search_growth <= 2);
}

}  // namespace
}  // namespace qcolor::bench

int main(int argc, char** argv) {
  using namespace qcolor::bench;
  if (argc >= 3 && std::strcmp(argv[1], "--session") == 0) return SessionCommand(argc, argv);
  if (argc >= 4 && std::strcmp(argv[1], "--moves") == 0) return MovesCommand(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "--typeahead") == 0) {
    RunPickerSearches(std::atoi(argv[2]));
    return 0;
  }

  std::vector<std::string> sections(argv + 1, argv + argc);
  if (sections.empty())
    sections = {"start-up", "bytes",  "keys",   "moves",    "syscalls",
                "idle",     "memory", "picker", "typeahead"};
  const std::string qcolor = std::filesystem::absolute(FindQcolor()).string();
  Report report;
  std::printf("qcolor: %s\n", qcolor.c_str());
  for (const std::string& s : sections) {
    if (s == "start-up") {
      StartUp(qcolor, report, 0);
      StartUp(qcolor, report, 50000);
    } else if (s == "bytes") {
      Bytes(qcolor, report);
    } else if (s == "keys") {
      Keys(qcolor, report);
    } else if (s == "idle") {
      Idle(qcolor, report);
    } else if (s == "memory") {
      Memory(qcolor, report);
    } else if (s == "picker") {
      Picker(report);
    } else if (s == "moves") {
      Moves(report);
    } else if (s == "syscalls") {
      Syscalls(qcolor, report);
    } else if (s == "typeahead") {
      TypeAhead(report);
    } else {
      std::fprintf(stderr,
                   "unknown section %s (start-up, bytes, keys, moves, syscalls, idle, memory, "
                   "picker, typeahead)\n",
                   s.c_str());
      return 2;
    }
    std::fflush(stdout);
  }

  Heading("Summary");
  for (const Report::Verdict& v : report.verdicts)
    std::printf("%-46s %14s   aim: %-14s %s\n", v.figure.c_str(), v.value.c_str(), v.aim.c_str(),
                v.aim.front() == '(' ? "" : (v.met ? "met" : "MISSED"));
  return 0;
}
