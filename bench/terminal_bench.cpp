// Measures the editor on this machine's terminals and prints the figures:
//   - start-up: from starting build/qcolor in a pseudo terminal to its first output and to
//     its first frame (the desktop on the screen);
//   - bytes: the first full frame, and a change of one cell, as the terminal renderer
//     writes them for several kinds of terminal;
//   - idle: the CPU time the editor uses in 10 s of waiting for a key.
// Usage: terminal_bench [path/to/qcolor]   (default: qcolor beside this command's folder)
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/editor.h"
#include "platform/headless_console.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminfo_entry.h"
#include "scheme/scheme_apply.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

std::string FindQcolor(int argc, char** argv) {
  if (argc > 1) return argv[1];
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "qcolor";
  std::string dir(self, static_cast<size_t>(n));
  dir = dir.substr(0, dir.rfind('/'));
  for (const std::string& candidate : {dir + "/qcolor", dir + "/../qcolor"})
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  return "qcolor";
}

// qcolor in a pseudo terminal of 80 x 25, in an empty scratch folder.
struct Child {
  pid_t pid = -1;
  int master = -1;
  Clock::time_point started;
};

Child Start(const std::string& program, const std::string& folder, const char* argument = nullptr) {
  Child c;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  c.started = Clock::now();
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("COLORTERM");
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  return c;
}

// Reads what the child writes until `done` says so or `limit_ms` passes.
template <typename Done>
bool ReadUntil(const Child& c, std::string& out, double limit_ms, Done done) {
  const Clock::time_point t0 = Clock::now();
  for (;;) {
    const double left = limit_ms - MsSince(t0);
    if (left <= 0) return false;
    pollfd p{c.master, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
    char buf[8192];
    const ssize_t n = read(c.master, buf, sizeof buf);
    if (n <= 0) return false;
    out.append(buf, static_cast<size_t>(n));
    if (done(out)) return true;
  }
}

void Stop(Child& c) {
  [[maybe_unused]] const ssize_t n = write(c.master, "x", 1);  // any key ends it today
  std::string rest;
  ReadUntil(c, rest, 2000, [](const std::string&) { return false; });
  int status = 0;
  if (waitpid(c.pid, &status, WNOHANG) == 0) {
    kill(c.pid, SIGTERM);
    waitpid(c.pid, &status, 0);
  }
  close(c.master);
}

const char kDesktopGlyph[] = "\xe2\x96\x92";  // the desktop's shade

bool HasDesktop(const std::string& out) {
  return out.find(kDesktopGlyph) != std::string::npos;
}

// Reads until the desktop shows, then until the output rests for 200 ms: the whole first
// frame.  The time of its last byte, or a negative number when no frame came.
double FirstFrame(const Child& c, double& first_byte_ms, std::string& out) {
  first_byte_ms = -1;
  if (!ReadUntil(c, out, 5000, [&](const std::string& o) {
        if (first_byte_ms < 0) first_byte_ms = MsSince(c.started);
        return HasDesktop(o);
      }))
    return -1;
  double last = MsSince(c.started);
  std::string more;
  while (ReadUntil(c, more, 200, [](const std::string&) { return true; })) {
    last = MsSince(c.started);
    out += more;
    more.clear();
  }
  return last;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void StartUp(const std::string& qcolor, const std::string& folder) {
  // What starting any program in a pseudo terminal costs here, for comparison.
  std::vector<double> baseline;
  for (int run = 0; run < 10; ++run) {
    Child c = Start("/usr/bin/printf", folder, "x");
    std::string out;
    if (ReadUntil(c, out, 5000, [](const std::string& o) { return !o.empty(); }))
      baseline.push_back(MsSince(c.started));
    int status = 0;
    waitpid(c.pid, &status, 0);
    close(c.master);
  }
  std::vector<double> first_bytes, first_frame;
  for (int run = 0; run < 10; ++run) {
    Child c = Start(qcolor, folder);
    std::string out;
    double first = 0;
    const double frame = FirstFrame(c, first, out);
    Stop(c);
    if (frame < 0) {
      std::printf("start-up: no frame from %s (output: %zu bytes)\n", qcolor.c_str(), out.size());
      return;
    }
    first_bytes.push_back(first);
    first_frame.push_back(frame);
  }
  std::printf("start to first output:       median %6.2f ms   best %6.2f ms   (10 runs)\n",
              Median(first_bytes), *std::min_element(first_bytes.begin(), first_bytes.end()));
  std::printf("start to first frame drawn:  median %6.2f ms   best %6.2f ms   (aim: under 20 ms)\n",
              Median(first_frame), *std::min_element(first_frame.begin(), first_frame.end()));
  if (!baseline.empty())
    std::printf("(printf x, for comparison:   median %6.2f ms   best %6.2f ms)\n", Median(baseline),
                *std::min_element(baseline.begin(), baseline.end()));
}

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the command name (in parentheses): utime and stime are the 12th
  // and 13th.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i)
    if (i == 12 || i == 13) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Idle(const std::string& qcolor, const std::string& folder) {
  Child c = Start(qcolor, folder);
  std::string out;
  double first = 0;
  if (FirstFrame(c, first, out) < 0) {
    std::printf("idle: no frame\n");
    Stop(c);
    return;
  }
  const double before = CpuSeconds(c.pid);
  out.clear();
  ReadUntil(c, out, 10'000, [](const std::string&) { return false; });
  const double used = CpuSeconds(c.pid) - before;
  std::printf("idle CPU over 10 s:          %.2f s   (%zu bytes written meanwhile; aim: 0.00 s)\n",
              used, out.size());
  Stop(c);
}

// The editor's screen as it stands at start-up, drawn by the editor on the headless
// console.
struct StartScreen {
  qcolor::HeadlessConsole console;
  qcolor::Platform platform{console};
  qcolor::Editor editor{platform};
  StartScreen() {
    qcolor::ApplyColorScheme(editor);
    qcolor::Screen& s = platform.screen;
    s.HideCursor();
    s.FillChar(1, 1, s.Columns(), ' ', editor.layout.title_attr);
    s.FillChar(2, 1, (s.Rows() - 2) * s.Columns(), editor.layout.desktop_char,
               editor.layout.desktop_attr);
    s.FillChar(s.Rows(), 1, s.Columns(), ' ', editor.layout.status_attr);
    s.WriteString(s.Rows(), 72, "12:00:00", editor.layout.status_attr);
  }
};

void Bytes() {
  struct Kind {
    const char* name;
    const char* term;
    const char* colorterm;
    bool utf8;
  };
  const Kind kinds[] = {{"xterm-256color, UTF-8", "xterm-256color", "", true},
                        {"xterm-256color, 24-bit", "xterm-256color", "truecolor", true},
                        {"xterm (8 colours)", "xterm", "", true},
                        {"linux, LANG=C", "linux", "", false}};
  std::printf("%-24s %10s %12s %12s %14s\n", "bytes written", "full frame", "clock digit",
              "menu cell", "worst cell");
  for (const Kind& k : kinds) {
    qcolor::TerminfoEntry entry;
    std::string error;
    if (!qcolor::ReadTerminfo(k.term, entry, error)) {
      std::printf("%-24s %s\n", k.name, error.c_str());
      continue;
    }
    const qcolor::TerminalCaps caps =
        qcolor::MakeTerminalCaps(entry, qcolor::TerminalEnv{k.term, k.colorterm, false, k.utf8});
    StartScreen start;
    qcolor::Screen& s = start.platform.screen;
    qcolor::ScreenRenderer renderer(caps.render, 80, 25);
    auto present = [&] {
      std::string out;
      renderer.SetFrame(s, {});
      renderer.Flush(out);
      return out.size();
    };
    const size_t full = present();
    s.WriteString(25, 79, "1", start.editor.layout.status_attr);  // the clock ticks
    const size_t clock = present();
    s.Set(10, 30, qcolor::Cell{'X', 0x70});  // a cell of a menu box in another colour
    const size_t menu = present();
    s.Set(12, 40, qcolor::Cell{0xDB, 0xCE});  // new foreground, background and blink
    const size_t worst = present();
    std::printf("%-24s %10zu %12zu %12zu %14zu\n", k.name, full, clock, menu, worst);
  }
  std::printf("(aim: a change of one cell under 40 bytes)\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string qcolor = FindQcolor(argc, argv);
  char folder_template[] = "/tmp/qcolor-bench-XXXXXX";
  const char* folder = mkdtemp(folder_template);
  if (folder == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::printf("qcolor: %s\n", qcolor.c_str());
  StartUp(qcolor, folder);
  Bytes();
  Idle(qcolor, folder);
  rmdir(folder);
  return 0;
}
