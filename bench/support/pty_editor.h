// The real editor binary in a pseudo terminal of 80 x 25, as a user starts it: TERM
// xterm-256color in a UTF-8 locale, in a folder of the caller's choice.  The benchmark
// times its start, reads what it writes, types keys at it and reads its use of the
// processor and of memory from /proc.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace qcolor::bench {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point start);

// The editor beside this command's folder (build/qcolor for build/bench/perf_report).
std::string FindQcolor();

class PtyEditor {
 public:
  // Starts `program` (with one optional argument) in `folder`.
  PtyEditor(const std::string& program, const std::string& folder, const char* argument = nullptr);
  ~PtyEditor();
  PtyEditor(const PtyEditor&) = delete;
  PtyEditor& operator=(const PtyEditor&) = delete;

  pid_t pid() const { return pid_; }
  int master() const { return master_; }  // the terminal's side of the pseudo terminal
  Clock::time_point started() const { return started_; }

  // Reads what the program writes into `out` until `done(out)` holds (true) or `limit_ms`
  // passes or the program closes the terminal (false).
  bool ReadUntil(std::string& out, double limit_ms,
                 const std::function<bool(const std::string&)>& done);
  // Reads until the first frame is complete: the screen cleared, drawn, and the cursor
  // shown or hidden last.  The milliseconds from the start to its last byte; -1 when no
  // frame came within 5 s.  `first_byte_ms`, if given, gets the time of the first output.
  double FirstFrame(std::string& out, double* first_byte_ms = nullptr);
  // Types a PC key word as a terminal sends it; a lone Esc is followed by a pause so that
  // the editor does not take it for the start of a sequence.
  void Type(uint16_t key);
  // Reads and drops output for `ms` milliseconds.
  void Drain(double ms);
  // Leaves the editor by its quit item; the exit status, or -1 when it had to be killed.
  int Quit();

  double CpuSeconds() const;   // user + system time so far
  long PageFaults() const;     // minor page faults so far
  long PeakMemoryKiB() const;  // VmHWM: the most resident memory so far
  long MemoryKiB() const;      // VmRSS

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point started_;
};

}  // namespace qcolor::bench
