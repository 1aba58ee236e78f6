// Owning the terminal: raw mode and the editor's screen modes on the way in, and the
// terminal exactly as it was found on every way out of the process: the session's end,
// exit(), a signal that ends the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT), a crash
// (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) and a suspend (SIGTSTP; SIGCONT takes the
// terminal over again).  The signal handlers do only what is safe there: they write the
// prepared byte strings, set the saved terminal modes and wake the input wait through a
// pipe.  SIGWINCH and SIGCONT are noted for the console to act on.
#pragma once

#include <string>
#include <string_view>

namespace qcolor {

class TerminalSession {
 public:
  TerminalSession() = default;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession() { End(); }

  // Takes over the terminal on `in_fd` and `out_fd`: raw mode (no echo, no line editing,
  // no signal keys, no flow control, no output processing) and the `enter` bytes.  `leave`
  // gives it back, followed by `shape_reset` once the cursor shape was changed.  Only one
  // session can be open in a process.
  bool Begin(int in_fd, int out_fd, const std::string& enter, const std::string& leave,
             const std::string& shape_reset, std::string& error);
  // Gives the terminal back and removes the signal handlers.  Safe to call twice.
  void End();
  bool Active() const { return active_; }

  // Writes every byte to the terminal.
  void Write(std::string_view bytes) const;
  // The cursor shape was changed: on the way out it goes back to the terminal's own.
  void NoteCursorShaped();

  // Readable when a signal handler has noted something.
  int WakeFd() const;
  struct Notes {
    bool resized = false;  // SIGWINCH
    bool resumed = false;  // back from a stop: the screen must be drawn again
  };
  Notes TakeNotes();

 private:
  bool active_ = false;
  int out_fd_ = -1;
};

}  // namespace qcolor
