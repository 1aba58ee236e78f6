#include "scheme/color_file.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace qcolor {
namespace {

int16_t ErrorCode(int error) {
  return static_cast<int16_t>(std::clamp(error, 1, 0x7FFF));
}

}  // namespace

void DecodeColorFile(ColorScheme& scheme, std::span<const uint8_t> bytes) {
  if (!bytes.empty())
    std::memcpy(scheme.data(), bytes.data(), std::min(bytes.size(), scheme.size()));
}

bool IsOlderColorFile(const ColorScheme& scheme) {
  return scheme.SignatureText() < kCurrentSignature;
}

void UpgradeOlderColorFile(ColorScheme& scheme) {
  if (!IsOlderColorFile(scheme)) return;
  scheme[WindowShadow] = 1;
  scheme[ChiselShade] = 0;
}

int16_t LoadColorFile(ColorScheme& scheme, const std::string& name) {
  InputFile file;
  if (file.Open(name) != 0) return -1;
  uint8_t buffer[kColorSchemeSize];
  size_t got = 0;
  const int read_error = file.Read(buffer, sizeof(buffer), got);
  file.Close();
  if (read_error != 0) return ErrorCode(read_error);
  DecodeColorFile(scheme, std::span<const uint8_t>(buffer, got));
  UpgradeOlderColorFile(scheme);
  return 0;
}

int16_t SaveColorFile(ColorScheme& scheme, const std::string& name) {
  scheme.SetSignature(kCurrentSignature);
  const int rc = WriteWholeFile(name, scheme.data(), scheme.size());
  if (rc == -1) return -1;
  return rc == 0 ? 0 : ErrorCode(rc);
}

}  // namespace qcolor
