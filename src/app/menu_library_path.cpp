#include "app/menu_library_path.h"

#include <filesystem>

#include "platform/files.h"

namespace qcolor {
namespace {

constexpr std::string_view kLibraryExtension = "LIB";
// The library's folder seen from the program's folder in an installed layout.
constexpr std::string_view kInstalledFolder = "../share/qcolor/";

}  // namespace

std::string FindMenuLibrary(const std::string& program_path) {
  const std::string beside = ForceExtension(program_path, std::string(kLibraryExtension));
  const size_t name_at = beside.find_last_of("/\\") + 1;  // 0 for a bare name
  // The program's own path has no links or dots in it, so ".." can be taken off by hand:
  // the path a message would show reads /usr/share/qcolor/, not /usr/bin/../share/qcolor/.
  const std::string folder =
      std::filesystem::path(beside.substr(0, name_at) + std::string(kInstalledFolder))
          .lexically_normal()
          .string();
  const std::string installed = folder + beside.substr(name_at);
  for (const std::string& path : {beside, installed})
    if (IdentifyFile(path)) return path;
  return beside;
}

}  // namespace qcolor
