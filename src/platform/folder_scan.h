// One pass over a folder's listing for the regular files whose names match a DOS pattern,
// in the order the folder lists them, reading the first bytes of each on the way.  A name
// comes from the listing and is used as the disk spells it, never looked up again: a name
// that no DOS spelling reaches (one that holds a backslash) still opens, and the folder is
// read once however many files it holds.  The kind of each entry comes with the listing
// where the file system gives it; only links and entries of unknown kind cost a look.
#pragma once

#include <dirent.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace qcolor {

class FolderScan {
 public:
  // `pattern` names the folder and the files: "*.CLR", "dir\*.CLR" (the folder answers
  // whatever its case).  A folder that cannot be read lists nothing.
  explicit FolderScan(const std::string& pattern);
  ~FolderScan();
  FolderScan(const FolderScan&) = delete;
  FolderScan& operator=(const FolderScan&) = delete;

  // Steps to the next regular file (links followed, dangling ones left out); false at the
  // end of the listing.
  bool Next();
  // The current file's name as the program shows it (code page 437) and as the disk
  // spells it.
  const std::string& DosName() const { return dos_name_; }
  std::string_view HostName() const { return host_name_; }
  // Reads up to `bytes` from the start of the current file: the count read, or -1 when it
  // cannot be opened or is no longer a regular file.  FIFOs, folders and links put in its
  // place meanwhile are not waited on or followed.
  long ReadHead(void* buffer, size_t bytes) const;

 private:
  bool IsRegular(const dirent& entry) const;

  DIR* dir_ = nullptr;
  std::string mask_;
  std::string dos_name_;
  std::string_view host_name_;
  bool listed_regular_ = false;  // the listing gave the current entry as a regular file
};

}  // namespace qcolor
