#include "support/absent_name_floor.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <set>

#include "platform/cp437.h"
#include "support/pty_editor.h"

namespace qcolor::bench {
namespace {

// Every spelling of the characters from `pos` on, after `prefix`, added to `out`.
void Spell(const std::vector<std::vector<std::string>>& choices, size_t pos,
           const std::string& prefix, std::set<std::string>& out) {
  if (pos == choices.size()) {
    out.insert(prefix);
    return;
  }
  for (const std::string& c : choices[pos]) Spell(choices, pos + 1, prefix + c, out);
}

}  // namespace

std::vector<std::string> AnsweringSpellings(std::string_view dos) {
  std::vector<std::vector<std::string>> utf8, raw;
  for (const char ch : dos) {
    const uint8_t capital = cp437::UpperCase(static_cast<uint8_t>(ch));
    utf8.emplace_back();
    raw.emplace_back();
    for (int b = 1; b < 256; ++b) {
      const auto byte = static_cast<uint8_t>(b);
      if (cp437::UpperCase(byte) != capital) continue;
      utf8.back().push_back(byte < 0x80 ? std::string(1, static_cast<char>(byte))
                                        : cp437::Utf8(byte));
      raw.back().emplace_back(1, static_cast<char>(byte));
    }
  }
  std::set<std::string> names;
  Spell(utf8, 0, "", names);
  Spell(raw, 0, "", names);
  return {names.begin(), names.end()};
}

double ListingMs(const std::filesystem::path& folder) {
  const auto start = Clock::now();
  if (DIR* dir = opendir(folder.c_str())) {
    while (readdir(dir) != nullptr) {
    }
    closedir(dir);
  }
  return MsSince(start);
}

double LookupsMs(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  const auto start = Clock::now();
  const std::string prefix = folder.string() + "/";
  for (const std::string& name : names) {
    struct stat st;
    lstat((prefix + name).c_str(), &st);
  }
  return MsSince(start);
}

}  // namespace qcolor::bench
