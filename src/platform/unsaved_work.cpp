#include "platform/unsaved_work.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace qcolor {
namespace {

constexpr size_t kMaxBytes = 4096;
constexpr size_t kMaxText = 4096;
constexpr int kMaxNumber = 9999;
// Read-only for its owner: the mark of a rescued file nobody was told of yet.
constexpr mode_t kUntoldMode = S_IRUSR;
constexpr std::array<int, 2> kRescuingSignals = {SIGHUP, SIGTERM};

// What the handler works from.  It can reach nothing but what lies here, so this one
// record sits at namespace scope.  The bytes are kept in two buffers: the one `ready`
// names is whole, while a new copy goes into the other, so a signal that arrives in the
// middle of a copy still finds whole bytes to write.
static_assert(std::atomic<int>::is_always_lock_free);

struct Text {
  char chars[kMaxText];
  size_t length = 0;
};

struct RescueState {
  std::atomic<int> ready{-1};  // the buffer to write, -1 for none
  uint8_t bytes[2][kMaxBytes];
  size_t lengths[2] = {0, 0};
  Text program, stem, extension, folder;
};
RescueState g_rescue;

void SetText(Text& t, std::string_view s) {
  t.length = std::min(s.size(), kMaxText);
  std::memcpy(t.chars, s.data(), t.length);
}

// Appends to a buffer with room for kMaxText characters; what does not fit is left out.
void Append(Text& t, const char* chars, size_t length) {
  length = std::min(length, kMaxText - t.length);
  std::memcpy(t.chars + t.length, chars, length);
  t.length += length;
}

void Append(Text& t, const Text& more) {
  Append(t, more.chars, more.length);
}

void AppendNumber(Text& t, int n) {
  char digits[8];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && count < sizeof digits);
  while (count > 0) Append(t, &digits[--count], 1);
}

void WriteAll(int fd, const void* data, size_t length) {
  const auto* p = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = write(fd, p, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    length -= static_cast<size_t>(n);
  }
}

bool WriteWhole(int fd, const uint8_t* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return fsync(fd) == 0;
}

// Writes the kept bytes to the first name no file has, made here and now (O_EXCL), so
// that no file of anybody's is ever written over; a file not written whole is removed.
// The name written, empty when nothing could be.
Text WriteRescue(int buffer) {
  for (int number = 0; number <= kMaxNumber; ++number) {
    Text name;
    Append(name, g_rescue.stem);
    if (number > 0) AppendNumber(name, number);
    Append(name, g_rescue.extension);
    name.chars[std::min(name.length, kMaxText - 1)] = '\0';
    const int fd =
        open(name.chars, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, kUntoldMode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    const bool whole = WriteWhole(fd, g_rescue.bytes[buffer], g_rescue.lengths[buffer]);
    close(fd);
    if (whole) return name;
    unlink(name.chars);
    break;
  }
  return Text{};
}

void SayOnStandardError(const Text& name) {
  Text line;
  Append(line, g_rescue.program);
  if (name.length == 0) {
    constexpr std::string_view kLost = ": the colors not saved could not be kept\n";
    Append(line, kLost.data(), kLost.size());
  } else {
    constexpr std::string_view kKept = ": the colors not saved are kept in ";
    Append(line, kKept.data(), kKept.size());
    Append(line, g_rescue.folder);
    Append(line, "/", 1);
    Append(line, name);
    Append(line, "\n", 1);
  }
  WriteAll(STDERR_FILENO, line.chars, line.length);
}

// The bytes are written, if any are kept; then the signal ends the program as it would
// have without this handler.
void OnEndingSignal(int sig) {
  const int buffer = g_rescue.ready.exchange(-1);
  if (buffer >= 0) SayOnStandardError(WriteRescue(buffer));
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

}  // namespace

void InstallEndingRescue(std::string_view program, std::string_view stem,
                         std::string_view extension) {
  SetText(g_rescue.program, program);
  SetText(g_rescue.stem, stem);
  SetText(g_rescue.extension, extension);
  std::string folder(kMaxText, '\0');
  SetText(g_rescue.folder, getcwd(folder.data(), folder.size()) ? folder.c_str() : ".");
  for (const int sig : kRescuingSignals) {
    struct sigaction old = {};
    sigaction(sig, nullptr, &old);
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa = {};
    sigemptyset(&sa.sa_mask);
    for (const int other : kRescuingSignals) sigaddset(&sa.sa_mask, other);
    sa.sa_handler = OnEndingSignal;
    sigaction(sig, &sa, nullptr);
  }
}

void KeepForRescue(std::span<const uint8_t> bytes) {
  const int in_use = g_rescue.ready.load();
  const int next = in_use == 0 ? 1 : 0;
  const size_t length = std::min(bytes.size(), kMaxBytes);
  std::memcpy(g_rescue.bytes[next], bytes.data(), length);
  g_rescue.lengths[next] = length;
  g_rescue.ready.store(next);
}

void DropRescue() {
  g_rescue.ready.store(-1);
}

// A rescue takes the first free name, so the rescued files stand in a row from the name
// without a number; the names are tried in turn, not found in the listing, which in a
// folder of many thousand files would cost more than the whole start.  A few missing names
// in a row end the row: one the user removed from the middle of it leaves the rest found.
std::vector<std::string> UntoldRescues(std::string_view stem, std::string_view extension) {
  constexpr int kMissingInARow = 4;
  std::vector<std::string> untold;
  int missing = 0;
  for (int number = 0; number <= kMaxNumber && missing < kMissingInARow; ++number) {
    std::string name(stem);
    if (number > 0) name += std::to_string(number);
    name += extension;
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) {
      ++missing;
      continue;
    }
    missing = 0;
    if (S_ISREG(st.st_mode) && (st.st_mode & 07777) == kUntoldMode && st.st_uid == geteuid())
      untold.push_back(name);
  }
  return untold;
}

void MarkRescueTold(const std::string& name) {
  const mode_t mask = umask(0);
  umask(mask);
  [[maybe_unused]] const int ignored =
      chmod(HostPath(name).c_str(), static_cast<mode_t>(0666) & ~mask);
}

}  // namespace qcolor
