// What a huge paste and a huge menu library cost.  A paste of `paste_kib` KiB of "x" (no
// hot letter) is written into the running editor as a terminal with bracketed paste
// sends it, once in the menu and once into the save dialog's name field; the figures are
// the time until the editor is idle again, the processor time it took and the bytes it
// wrote to the terminal meanwhile.  Then a menu library of `library_mib` MiB (menu "100"
// with a box whose window options are given again and again) is loaded in this process:
// the time, and the read system calls it took.
//
// Usage: paste_bench [program [paste_kib [library_mib]]]   (default: the qcolor beside
// this command, 1024 KiB, 100 MiB)
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless_console.h"
#include "platform/platform.h"
#include "support/pty_editor.h"
#include "support/scratch_folder.h"
#include "ui/menu/menu_system.h"
#include "ui/window/window_system.h"

namespace qcolor::bench {
namespace {

long IoField(pid_t pid, const std::string& field) {
  std::ifstream io(pid > 0 ? "/proc/" + std::to_string(pid) + "/io" : "/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == field + ":") return value;
  return -1;
}

struct PasteFigures {
  double wall_ms = 0, cpu_ms = 0;
  long written = 0;
};

// Writes `bytes` to the editor while reading what it writes, then waits until it has
// neither written nor worked (a millisecond of processor time) for 300 ms.
PasteFigures Paste(PtyEditor& editor, int master, const std::string& bytes) {
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);  // neither side waits on the other
  const long written_before = IoField(editor.pid(), "wchar");
  const double cpu_before = editor.CpuSeconds();
  const Clock::time_point start = Clock::now();
  size_t sent = 0;
  Clock::time_point last_activity = Clock::now();
  double cpu_seen = cpu_before;
  for (;;) {
    pollfd p{master, static_cast<short>(POLLIN | (sent < bytes.size() ? POLLOUT : 0)), 0};
    poll(&p, 1, 50);
    if (p.revents & POLLIN) {
      char buf[16384];
      if (read(master, buf, sizeof buf) > 0) last_activity = Clock::now();
    }
    if (const double cpu = editor.CpuSeconds(); cpu - cpu_seen > 0.001) {
      cpu_seen = cpu;
      last_activity = Clock::now();
    }
    if ((p.revents & POLLOUT) && sent < bytes.size()) {
      const ssize_t n =
          write(master, bytes.data() + sent, std::min<size_t>(bytes.size() - sent, 4096));
      if (n > 0) sent += static_cast<size_t>(n);
    }
    if (sent == bytes.size() && MsSince(last_activity) >= 300) break;
  }
  PasteFigures f;
  f.wall_ms = MsSince(start) - 300;
  f.cpu_ms = (editor.CpuSeconds() - cpu_before) * 1000;
  f.written = IoField(editor.pid(), "wchar") - written_before;
  return f;
}

void PrintPaste(const char* where, const PasteFigures& f) {
  std::printf("  %-28s %9.0f ms %9.0f ms cpu %11ld bytes written\n", where, f.wall_ms, f.cpu_ms,
              f.written);
}

// A library whose menu "100" is one box with one item, its window options given over and
// over: `mib` MiB of records that cost no memory to load.
void WriteHugeLibrary(const std::string& path, size_t mib) {
  std::string header(183, '\0');
  header.replace(0, 13, "\x0cMENULIBRARY2");
  header.replace(13, 4,
                 "\x03"
                 "100");
  header[13 + 13] = static_cast<char>(183);
  std::ofstream out(path, std::ios::binary);
  out << header << '\0' << '\0';  // start of the menu, no exit keys
  out << std::string("\x01\x02\x03\0\0\0\0\xDA\xC0\xBF\xD9\xC4\xB3", 13) << std::string(8, '\x1F')
      << '\0';
  const std::string options("\x05\0\0\x01\0\x0F\0", 7);
  std::string block;
  for (int i = 0; i < 1024 * 1024 / 7; ++i) block += options;
  for (size_t i = 0; i < mib; ++i) out << block;
  out << std::string("\x02\x01\x01\x58\0\0\0\x04Quit\0\x03\x04", 16);
}

}  // namespace
}  // namespace qcolor::bench

int main(int argc, char** argv) {
  using namespace qcolor;
  using namespace qcolor::bench;
  // The editor starts in a folder of its own: a program named from here needs its full path.
  const std::string program = std::filesystem::absolute(argc > 1 ? argv[1] : FindQcolor());
  const size_t paste_kib = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1024;
  const size_t library_mib = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 100;
  ScratchFolder folder;

  std::printf("A paste of %zu KiB into %s:\n", paste_kib, program.c_str());
  const std::string text(paste_kib * 1024, 'x');
  const std::string paste = "\x1b[200~" + text + "\x1b[201~";
  {
    PtyEditor editor(program, folder.path().string());
    std::string out;
    if (editor.FirstFrame(out) < 0) {
      std::printf("  the editor did not start\n");
      return 1;
    }
    PrintPaste("in the menu", Paste(editor, editor.master(), paste));
    editor.Type('s');
    editor.Drain(200);
    PrintPaste("into the save dialog's name", Paste(editor, editor.master(), paste));
    std::printf("  the editor %s\n", editor.Quit() == 0 ? "quit as asked afterwards"
                                                        : "did not quit as asked afterwards");
  }

  std::printf("A menu library of %zu MiB, loaded:\n", library_mib);
  const std::string library = (folder.path() / "huge.LIB").string();
  WriteHugeLibrary(library, library_mib);
  HeadlessConsole console;
  Platform platform(console);
  WindowSystem windows(platform);
  MenuSystem menus(platform, windows);
  const long reads_before = IoField(0, "syscr");
  const Clock::time_point start = Clock::now();
  MenuPtr menu = menus.LoadMenuFromLibrary(library, "100", nullptr);
  const double ms = MsSince(start);
  const uint8_t error = menus.MenuError();
  std::printf("  %9.0f ms %11ld read calls, error code %d\n", ms,
              IoField(0, "syscr") - reads_before, error);
  menus.DisposeMenu(menu);
  return 0;
}
