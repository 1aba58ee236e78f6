// A fresh folder under /tmp, made the current directory while the benchmark works in it
// and removed afterwards, and colour files to fill it with.
#pragma once

#include <filesystem>
#include <string>

namespace qcolor::bench {

class ScratchFolder {
 public:
  explicit ScratchFolder(bool enter = true);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, home_;
};

// `count` colour files named <prefix>00000.CLR and on, each with its own description.
void WriteColorFiles(const std::filesystem::path& dir, int count, const std::string& prefix);
void WriteColorFile(const std::filesystem::path& file, const std::string& description);

}  // namespace qcolor::bench
