// The colour files under tests/fixtures/colorfiles (their README says what each holds).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qcolor::test {

inline std::string ColorFixturePath(const char* name) {
  return (std::filesystem::path(QCOLOR_FIXTURES) / "colorfiles" / name).string();
}

inline std::vector<uint8_t> ColorFixtureBytes(const char* name) {
  std::ifstream in(ColorFixturePath(name), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace qcolor::test
