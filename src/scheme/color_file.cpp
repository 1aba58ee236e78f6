#include "scheme/color_file.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace qcolor {
namespace {

int16_t ErrorCode(int error) { return static_cast<int16_t>(std::clamp(error, 1, 0x7FFF)); }

}  // namespace

int16_t LoadColorFile(ColorScheme& scheme, const std::string& name) {
  InputFile file;
  if (file.Open(name) != 0) return -1;
  uint8_t buffer[kColorSchemeSize];
  size_t got = 0;
  const int read_error = file.Read(buffer, sizeof(buffer), got);
  file.Close();
  if (read_error != 0) return ErrorCode(read_error);
  std::memcpy(scheme.data(), buffer, got);
  // Files written before this version lack the two flags or hold something else there.
  if (scheme.SignatureText() < kCurrentSignature) {
    scheme[WindowShadow] = 1;
    scheme[ChiselShade] = 0;
  }
  return 0;
}

int16_t SaveColorFile(ColorScheme& scheme, const std::string& name) {
  scheme.SetSignature(kCurrentSignature);
  const int rc = WriteWholeFile(name, scheme.data(), scheme.size());
  if (rc == -1) return -1;
  return rc == 0 ? 0 : ErrorCode(rc);
}

}  // namespace qcolor
