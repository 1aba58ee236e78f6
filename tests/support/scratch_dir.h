// A fresh temporary folder for a test, made the current directory while the test runs,
// and removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace qcolor::test {

class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/qcolor-test-XXXXXX";
    path_ = mkdtemp(pattern);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

}  // namespace qcolor::test
