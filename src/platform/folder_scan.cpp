#include "platform/folder_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/files.h"

namespace qcolor {

FolderScan::FolderScan(const std::string& pattern) {
  const std::string path = HostPath(pattern, true);
  const size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  mask_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!folder.empty()) folder = ResolveDosName(folder);
  dir_ = opendir(folder.empty() ? "." : folder.c_str());
}

FolderScan::~FolderScan() {
  if (dir_ != nullptr) closedir(dir_);
}

bool FolderScan::IsRegular(const dirent& entry) const {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat st;
  return fstatat(dirfd(dir_), entry.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool FolderScan::Next() {
  if (dir_ == nullptr) return false;
  while (const dirent* e = readdir(dir_)) {
    const std::string_view host(e->d_name);
    // Most names are plain ASCII, which is the same in both spellings.
    bool ascii = true;
    for (const char c : host) ascii = ascii && static_cast<uint8_t>(c) < 0x80;
    if (ascii) {
      dos_name_.assign(host);
    } else {
      dos_name_ = qcolor::DosName(host);
    }
    if (!MatchDosPattern(mask_, dos_name_) || !IsRegular(*e)) continue;
    host_name_ = host;
    listed_regular_ = e->d_type == DT_REG;
    return true;
  }
  return false;
}

long FolderScan::ReadHead(void* buffer, size_t bytes) const {
  if (dir_ == nullptr || host_name_.empty()) return -1;
  // host_name_ points into the listing's own entry, which ends in a NUL.  An entry the
  // listing gave as a regular file is opened without following a link and read without a
  // look first: whatever was put in its place meanwhile is refused by the open (a link) or
  // the first read (a FIFO or a folder), and without blocking.  Any other entry was found
  // regular through its link, and is looked at again once open.
  const int flags =
      O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (listed_regular_ ? O_NOFOLLOW : 0);
  const int fd = openat(dirfd(dir_), host_name_.data(), flags);
  if (fd < 0) return -1;
  struct stat st;
  long got = -1;
  if (listed_regular_ || (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))) {
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < bytes) {
      const ssize_t n = pread(fd, out + done, bytes - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && done == 0 && (errno == ESPIPE || errno == EISDIR)) done = SIZE_MAX;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    got = done == SIZE_MAX ? -1 : static_cast<long>(done);
  }
  close(fd);
  return got;
}

}  // namespace qcolor
