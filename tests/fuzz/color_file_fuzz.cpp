// The colour file loader on any bytes: a colour file is whatever lies in the current
// folder under a .CLR name.  Loading must succeed on every readable file and put exactly
// its first 154 bytes over the record (the rest keeps what it held), with the rule for
// files of older versions applied to the signature that results.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "scheme/color_file.h"
#include "scheme/color_scheme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qcolor;
  static fuzz::ScratchFile file("FUZZ.CLR");
  const std::string& path = file.Write(data, size);

  // Loaded over the defaults, as at start-up, and over a scheme loaded before, as when a
  // second file is picked.
  const uint8_t previous_fill[] = {0x00, 0x5A};
  for (const uint8_t fill : previous_fill) {
    ColorScheme scheme;
    if (fill != 0) std::fill_n(scheme.data(), scheme.size(), fill);
    ColorScheme expected = scheme;
    const size_t loaded = std::min(size, kColorSchemeSize);
    if (loaded > 0) std::memcpy(expected.data(), data, loaded);
    if (expected.SignatureText() < kCurrentSignature) {
      expected[qcolor::ColorSlot::WindowShadow] = 1;
      expected[qcolor::ColorSlot::ChiselShade] = 0;
    }

    FUZZ_CHECK(LoadColorFile(scheme, path) == 0);
    FUZZ_CHECK(scheme.bytes() == expected.bytes());
  }
  return 0;
}
