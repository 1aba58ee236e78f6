#include "support/pty_editor.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/key_codes.h"

namespace qcolor::bench {
namespace {

// What an xterm sends for a PC key word: the character itself, or the escape sequence of
// a cursor or function key.
std::string TerminalBytes(uint16_t key) {
  switch (key) {
    case keys::kUp:
      return "\x1b[A";
    case keys::kDown:
      return "\x1b[B";
    case keys::kRight:
      return "\x1b[C";
    case keys::kLeft:
      return "\x1b[D";
    case keys::kHome:
      return "\x1b[H";
    case keys::kEnd:
      return "\x1b[F";
    case keys::kPgUp:
      return "\x1b[5~";
    case keys::kPgDn:
      return "\x1b[6~";
    case keys::kShiftTab:
      return "\x1b[Z";
    case keys::kF10:
      return "\x1b[21~";
    default:
      return std::string(1, static_cast<char>(key & 0xFF));
  }
}

long StatusField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

}  // namespace

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string FindQcolor() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "qcolor";
  std::string dir(self, static_cast<size_t>(n));
  dir = dir.substr(0, dir.rfind('/'));
  for (const std::string& candidate : {dir + "/../qcolor", dir + "/qcolor"})
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  return "qcolor";
}

PtyEditor::PtyEditor(const std::string& program, const std::string& folder, const char* argument) {
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  started_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("COLORTERM");
    unsetenv("TMUX");
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
}

PtyEditor::~PtyEditor() {
  if (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  if (master_ >= 0) close(master_);
}

bool PtyEditor::ReadUntil(std::string& out, double limit_ms,
                          const std::function<bool(const std::string&)>& done) {
  const Clock::time_point t0 = Clock::now();
  for (;;) {
    const double left = limit_ms - MsSince(t0);
    if (left <= 0) return false;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
    char buf[16384];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    out.append(buf, static_cast<size_t>(n));
    if (done(out)) return true;
  }
}

double PtyEditor::FirstFrame(std::string& out, double* first_byte_ms) {
  // The renderer clears the screen before the first frame and ends every frame that
  // follows a clear by showing or hiding the cursor.
  const bool ok = ReadUntil(out, 5000, [&](const std::string& o) {
    if (first_byte_ms != nullptr && o.size() > 0 && *first_byte_ms < 0)
      *first_byte_ms = MsSince(started_);
    const size_t clear = o.find("\x1b[2J");
    return clear != std::string::npos && o.find("\x1b[?25", clear) != std::string::npos;
  });
  return ok ? MsSince(started_) : -1;
}

void PtyEditor::Type(uint16_t key) {
  const std::string bytes = TerminalBytes(key);
  [[maybe_unused]] const ssize_t n = write(master_, bytes.data(), bytes.size());
  // The editor waits 30 ms for the rest of a sequence that begins with Esc.
  Drain(key == keys::kEsc ? 60 : 0.5);
}

void PtyEditor::Drain(double ms) {
  const Clock::time_point start = Clock::now();
  std::string out;
  ReadUntil(out, ms, [&out](const std::string&) {
    out.clear();
    return false;
  });
  // Reading stops at once when the editor has closed the terminal, as it does when it
  // ends; the time is waited out all the same, so that a caller waiting for the end gives
  // the process the time to become a zombie.
  const double left = ms - MsSince(start);
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
}

int PtyEditor::Quit() {
  // Esc closes whatever is open over the menu and then does nothing; End highlights the
  // last item, which is Quit.  Where colours changed, Quit asks first, and F10 answers.
  for (int i = 0; i < 4; ++i) Type(keys::kEsc);
  Type(keys::kEnd);
  Type(keys::kEnter);
  int status = 0;
  for (int i = 0; i < 200; ++i) {
    Drain(10);
    if (i == 10) Type(keys::kF10);
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
  }
  return -1;  // the destructor kills it
}

double PtyEditor::CpuSeconds() const {
  // The scheduler's count of nanoseconds on a processor, where the kernel keeps it; the
  // clock ticks of user and system time (10 ms each) otherwise.
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  long long ns = 0;
  if (schedstat >> ns) return static_cast<double>(ns) / 1e9;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  // After the command name (in parentheses) utime and stime are the 12th and 13th fields.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i)
    if (i == 12 || i == 13) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PtyEditor::PageFaults() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  // After the command name (in parentheses) minflt is the 10th field.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 10 && rest >> field; ++i) {
  }
  return field.empty() ? -1 : std::stol(field);
}

long PtyEditor::PeakMemoryKiB() const {
  return StatusField(pid_, "VmHWM");
}
long PtyEditor::MemoryKiB() const {
  return StatusField(pid_, "VmRSS");
}

}  // namespace qcolor::bench
