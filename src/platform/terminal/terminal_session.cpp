#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qcolor {
namespace {

constexpr size_t kMaxBytes = 512;

struct Prepared {
  char bytes[kMaxBytes];
  size_t length = 0;
};

constexpr std::array<int, 5> kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT};
constexpr std::array<int, 4> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::array<int, 3> kOtherSignals = {SIGTSTP, SIGCONT, SIGWINCH};

// The state the signal handlers work from.  A process drives one terminal, and a handler
// can reach nothing but what lies here, so this one record sits at namespace scope.
// Lock-free atomics are safe to use in a signal handler; exchange() reads and clears a
// note without losing one that arrives in between.
static_assert(std::atomic<int>::is_always_lock_free);

struct HandlerState {
  volatile sig_atomic_t active = 0;
  std::atomic<int> resized{0};
  std::atomic<int> resumed{0};
  volatile sig_atomic_t shaped = 0;
  int in_fd = -1, out_fd = -1;
  int wake_read = -1, wake_write = -1;
  termios found{}, raw{};
  Prepared enter, leave, shape_reset;
  struct sigaction old_actions[NSIG];
  bool installed[NSIG];
  bool exit_hook = false;
};
HandlerState g_term;

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return;  // the terminal is gone; nothing more can be done
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void WriteAll(int fd, const Prepared& p) {
  WriteAll(fd, p.bytes, p.length);
}

// Both are safe in a signal handler.
void GiveBack() {
  WriteAll(g_term.out_fd, g_term.leave);
  if (g_term.shaped) WriteAll(g_term.out_fd, g_term.shape_reset);
  tcsetattr(g_term.in_fd, TCSAFLUSH, &g_term.found);
}

void TakeOver() {
  tcsetattr(g_term.in_fd, TCSAFLUSH, &g_term.raw);
  WriteAll(g_term.out_fd, g_term.enter);
}

void Wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(g_term.wake_write, &byte, 1);
}

void RestoreOnce() {
  if (!g_term.active) return;
  g_term.active = 0;
  GiveBack();
}

void PutBackOldAction(int sig) {
  if (g_term.installed[sig]) sigaction(sig, &g_term.old_actions[sig], nullptr);
  g_term.installed[sig] = false;
}

void Unblock(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// The terminal is given back, then the signal does what it would have done without us.
void OnEndingSignal(int sig) {
  const int saved_errno = errno;
  RestoreOnce();
  PutBackOldAction(sig);
  Unblock(sig);
  raise(sig);
  errno = saved_errno;
}

// A crash: given back, then the fault happens again on return, now handled as before
// (a core dump, or whatever handler was there), with its own address and cause.
void OnFault(int sig, siginfo_t* info, void*) {
  const int saved_errno = errno;
  RestoreOnce();
  PutBackOldAction(sig);
  if (info == nullptr || info->si_code <= 0) {  // sent, not caused: send it again
    Unblock(sig);
    raise(sig);
  }
  errno = saved_errno;
}

void OnStop(int) {
  const int saved_errno = errno;
  const bool ours = g_term.active != 0;
  if (ours) GiveBack();
  struct sigaction ours_action = {}, stop_as_usual = {};
  stop_as_usual.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop_as_usual, &ours_action);
  Unblock(SIGTSTP);
  raise(SIGTSTP);  // stopped here until SIGCONT
  sigaction(SIGTSTP, &ours_action, nullptr);
  // Continued: the SIGCONT now waiting takes the terminal over once this handler returns.
  // Without one the stop was dropped (the kernel drops it in a process group that no
  // shell looks after), and the terminal is taken back at once.
  sigset_t pending;
  sigpending(&pending);
  const bool continued = g_term.installed[SIGCONT] && sigismember(&pending, SIGCONT) == 1;
  if (ours && g_term.active && !continued) TakeOver();
  g_term.resumed = 1;
  Wake();
  errno = saved_errno;
}

void OnNote(int sig) {
  const int saved_errno = errno;
  if (sig == SIGWINCH) g_term.resized = 1;
  if (sig == SIGCONT) {
    // Whoever had the terminal while the program was stopped (a shell, after a SIGSTOP the
    // program could not see coming) has set its own modes and screen: take it over again.
    if (g_term.active) TakeOver();
    g_term.resumed = 1;
  }
  Wake();
  errno = saved_errno;
}

void AtExit() {
  RestoreOnce();
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  for (int s : kFaultSignals) sigaddset(&set, s);
  for (int s : kOtherSignals) sigaddset(&set, s);
  return set;
}

void Install(int sig, void (*handler)(int), void (*info_handler)(int, siginfo_t*, void*)) {
  struct sigaction old = {};
  sigaction(sig, nullptr, &old);
  // A signal the user chose to ignore (nohup) stays ignored.
  if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) return;
  struct sigaction sa = {};
  sa.sa_mask = HandledSignals();
  sa.sa_flags = SA_RESTART;
  if (info_handler != nullptr) {
    sa.sa_sigaction = info_handler;
    sa.sa_flags |= SA_SIGINFO;
  } else {
    sa.sa_handler = handler;
  }
  g_term.old_actions[sig] = old;
  g_term.installed[sig] = true;
  sigaction(sig, &sa, nullptr);
}

bool Prepare(Prepared& p, const std::string& s) {
  if (s.size() > kMaxBytes) return false;
  std::memcpy(p.bytes, s.data(), s.size());
  p.length = s.size();
  return true;
}

termios RawModes(termios t) {
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  // Reads return at once with what there is; the console waits with poll().
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return t;
}

class SignalsBlocked {
 public:
  SignalsBlocked() {
    const sigset_t set = HandledSignals();
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

}  // namespace

bool TerminalSession::Begin(int in_fd, int out_fd, const std::string& enter,
                            const std::string& leave, const std::string& shape_reset,
                            std::string& error) {
  if (g_term.active || active_) {
    error = "qcolor: the terminal is already in use";
    return false;
  }
  termios found{};
  if (tcgetattr(in_fd, &found) != 0) {
    error = std::string("qcolor: cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  if (!Prepare(g_term.enter, enter) || !Prepare(g_term.leave, leave) ||
      !Prepare(g_term.shape_reset, shape_reset)) {
    error = "qcolor: the terminal's control strings are too long";
    return false;
  }
  int wake[2];
  if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("qcolor: cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  SignalsBlocked blocked;
  g_term.in_fd = in_fd;
  g_term.out_fd = out_fd;
  g_term.wake_read = wake[0];
  g_term.wake_write = wake[1];
  g_term.found = found;
  g_term.raw = RawModes(found);
  g_term.resized = 0;
  g_term.resumed = 0;
  g_term.shaped = 0;
  for (int s : kEndingSignals) Install(s, OnEndingSignal, nullptr);
  for (int s : kFaultSignals) Install(s, nullptr, OnFault);
  Install(SIGTSTP, OnStop, nullptr);
  Install(SIGCONT, OnNote, nullptr);
  Install(SIGWINCH, OnNote, nullptr);
  if (!g_term.exit_hook) {
    std::atexit(AtExit);
    g_term.exit_hook = true;
  }
  TakeOver();
  g_term.active = 1;
  active_ = true;
  out_fd_ = out_fd;
  return true;
}

void TerminalSession::End() {
  if (!active_) return;
  SignalsBlocked blocked;
  RestoreOnce();
  for (int s : kEndingSignals) PutBackOldAction(s);
  for (int s : kFaultSignals) PutBackOldAction(s);
  for (int s : kOtherSignals) PutBackOldAction(s);
  close(g_term.wake_read);
  close(g_term.wake_write);
  g_term.wake_read = g_term.wake_write = -1;
  active_ = false;
}

void TerminalSession::Write(std::string_view bytes) const {
  if (active_) WriteAll(out_fd_, bytes.data(), bytes.size());
}

void TerminalSession::NoteCursorShaped() {
  g_term.shaped = 1;
}

int TerminalSession::WakeFd() const {
  return g_term.wake_read;
}

TerminalSession::Notes TerminalSession::TakeNotes() {
  char drain[64];
  while (read(g_term.wake_read, drain, sizeof drain) > 0) {
  }
  Notes notes;
  notes.resized = g_term.resized.exchange(0) != 0;
  notes.resumed = g_term.resumed.exchange(0) != 0;
  return notes;
}

}  // namespace qcolor
