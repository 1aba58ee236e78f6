#include "support/scratch_folder.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "scheme/color_scheme.h"

namespace qcolor::bench {

ScratchFolder::ScratchFolder(bool enter) {
  char pattern[] = "/tmp/qcolor-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  path_ = pattern;
  if (enter) {
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!home_.empty()) std::filesystem::current_path(home_, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteColorFile(const std::filesystem::path& file, const std::string& description) {
  ColorScheme scheme;
  scheme.SetDescription(description);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(scheme.data()), static_cast<long>(scheme.size()));
}

void WriteColorFiles(const std::filesystem::path& dir, int count, const std::string& prefix) {
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%05d.CLR", prefix.c_str(), i);
    WriteColorFile(dir / name, "Scheme " + std::to_string(i));
  }
}

}  // namespace qcolor::bench
