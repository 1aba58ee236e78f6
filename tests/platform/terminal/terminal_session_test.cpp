#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace qcolor {
namespace {

// A pseudo terminal in its usual cooked modes: the session works on the slave side, the
// test reads what was written from the master side.
class Pty {
 public:
  Pty() {
    termios t{};
    cfmakeraw(&t);  // start from a known state, then cook it as a shell has it
    t.c_iflag = ICRNL | IXON | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ISIG | ICANON | ECHO | ECHOE | IEXTEN;
    t.c_cflag = CS8 | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VINTR] = 3;
    if (openpty(&master_, &slave_, nullptr, &t, nullptr) != 0) return;
    fcntl(master_, F_SETFL, O_NONBLOCK);
    tcgetattr(slave_, &cooked_);
  }
  ~Pty() {
    close(master_);
    close(slave_);
  }
  bool Ok() const { return master_ >= 0; }
  int slave() const { return slave_; }
  int master() const { return master_; }

  // Everything written so far.
  std::string Output() {
    std::string s;
    char buf[512];
    for (;;) {
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      s.append(buf, static_cast<size_t>(n));
    }
    return s;
  }
  termios Modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  bool Cooked() const {
    const termios t = Modes();
    return t.c_iflag == cooked_.c_iflag && t.c_oflag == cooked_.c_oflag &&
           t.c_lflag == cooked_.c_lflag && t.c_cflag == cooked_.c_cflag &&
           t.c_cc[VMIN] == cooked_.c_cc[VMIN];
  }

 private:
  int master_ = -1, slave_ = -1;
  termios cooked_{};
};

bool Raw(const termios& t) {
  return !(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(t.c_iflag & (IXON | ICRNL)) &&
         !(t.c_oflag & OPOST) && t.c_cc[VMIN] == 0;
}

TEST(TerminalSession, TakesTheTerminalOverAndGivesItBack) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  TerminalSession session;
  std::string error;
  ASSERT_TRUE(session.Begin(pty.slave(), pty.slave(), "<enter>", "<leave>", "<shape>", error))
      << error;
  EXPECT_TRUE(Raw(pty.Modes()));
  EXPECT_EQ(pty.Output(), "<enter>");

  TerminalSession second;
  EXPECT_FALSE(second.Begin(pty.slave(), pty.slave(), "", "", "", error));

  session.Write("frame\n");
  EXPECT_EQ(pty.Output(), "frame\n") << "no output processing in raw mode";
  session.NoteCursorShaped();
  session.End();
  EXPECT_TRUE(pty.Cooked());
  EXPECT_EQ(pty.Output(), "<leave><shape>");
  session.End();
  EXPECT_EQ(pty.Output(), "") << "given back once";
}

TEST(TerminalSession, NotesAResizeAndWakesTheWait) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  TerminalSession session;
  std::string error;
  ASSERT_TRUE(session.Begin(pty.slave(), pty.slave(), "", "", "", error)) << error;
  EXPECT_FALSE(session.TakeNotes().resized);
  raise(SIGWINCH);
  pollfd p{session.WakeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 1);
  EXPECT_TRUE(session.TakeNotes().resized);
  EXPECT_FALSE(session.TakeNotes().resized);
  EXPECT_EQ(poll(&p, 1, 0), 0);
}

// Runs `body` in a child process that holds a session on the pty; returns its wait status.
int InChild(Pty& pty, const std::function<void(TerminalSession&)>& body, int wait_flags = 0) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // a process group of its own, so a stop signal stops it
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // The crash signals as a normal build has them; sanitizer builds put handlers there.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, SIG_DFL);
    TerminalSession session;
    std::string error;
    if (!session.Begin(pty.slave(), pty.slave(), "<enter>", "<leave>", "", error)) _exit(90);
    body(session);
    _exit(91);
  }
  int status = 0;
  waitpid(pid, &status, wait_flags);
  return status;
}

TEST(TerminalSession, GivesTheTerminalBackWhenASignalEndsTheProgram) {
  const int signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
  for (int sig : signals) {
    SCOPED_TRACE(strsignal(sig));
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    const int status = InChild(pty, [sig](TerminalSession&) { raise(sig); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_TRUE(pty.Cooked());
    EXPECT_EQ(pty.Output(), "<enter><leave>");
  }
}

TEST(TerminalSession, GivesTheTerminalBackOnACrashAndOnExit) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  int status = InChild(pty, [](TerminalSession&) {
    // A real fault, not a sent signal: a write to a read-only page.
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(pty.Cooked());
  EXPECT_EQ(pty.Output(), "<enter><leave>");

  status = InChild(pty, [](TerminalSession&) { std::exit(7); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_TRUE(pty.Cooked());
  EXPECT_EQ(pty.Output(), "<enter><leave>");
}

TEST(TerminalSession, GivesTheTerminalBackWhileStoppedAndTakesItAgainAfter) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    TerminalSession session;
    std::string error;
    if (!session.Begin(pty.slave(), pty.slave(), "<enter>", "<leave>", "", error)) _exit(90);
    raise(SIGTSTP);
    // Continued: raw again, and the console is told to draw everything again.
    termios t{};
    tcgetattr(pty.slave(), &t);
    const bool resumed = session.TakeNotes().resumed;
    _exit(Raw(t) && resumed ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_TRUE(pty.Cooked());
  EXPECT_EQ(pty.Output(), "<enter><leave>");
  kill(pid, SIGCONT);
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // _exit skips the exit hook: what it wrote is the second taking over.
  EXPECT_EQ(pty.Output(), "<enter>");
}

// A stop the kernel drops (no shell looks after the process group, so no one would ever
// continue it) leaves the program running: it keeps the terminal.
TEST(TerminalSession, KeepsTheTerminalWhenAStopIsDropped) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();  // a process group whose parent is in another session: orphaned
    TerminalSession session;
    std::string error;
    if (!session.Begin(pty.slave(), pty.slave(), "<enter>", "<leave>", "", error)) _exit(90);
    raise(SIGTSTP);
    termios t{};
    tcgetattr(pty.slave(), &t);
    _exit(Raw(t) && session.TakeNotes().resumed ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {  // not what this test is about: let it go on
    kill(pid, SIGCONT);
    waitpid(pid, &status, 0);
    FAIL() << "the stop was not dropped";
  }
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(pty.Output(), "<enter><leave><enter>");
}

// SIGSTOP cannot be caught: a shell takes the terminal back in its own modes while the
// program is stopped, and `fg` continues it.  It must take the terminal over again.
TEST(TerminalSession, TakesTheTerminalAgainWhenContinuedAfterAStopItCouldNotSee) {
  Pty pty;
  ASSERT_TRUE(pty.Ok());
  const termios cooked = pty.Modes();
  const pid_t pid = fork();
  if (pid == 0) {
    TerminalSession session;
    std::string error;
    if (!session.Begin(pty.slave(), pty.slave(), "<enter>", "<leave>", "", error)) _exit(90);
    pollfd p{session.WakeFd(), POLLIN, 0};
    bool resumed = false;
    for (int i = 0; i < 200 && !resumed; ++i) {
      poll(&p, 1, 50);
      resumed = session.TakeNotes().resumed;
    }
    termios t{};
    tcgetattr(pty.slave(), &t);
    _exit(!resumed ? 4 : Raw(t) ? 0 : 3);
  }
  std::string output;
  while (output.empty()) {
    output = pty.Output();
    usleep(1000);
  }
  EXPECT_EQ(output, "<enter>");
  kill(pid, SIGSTOP);
  int status = 0;
  waitpid(pid, &status, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  tcsetattr(pty.slave(), TCSANOW, &cooked);  // the shell's own modes
  kill(pid, SIGCONT);
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "raw modes again";
  EXPECT_EQ(pty.Output(), "<enter>") << "the screen taken over again";
}

}  // namespace
}  // namespace qcolor
