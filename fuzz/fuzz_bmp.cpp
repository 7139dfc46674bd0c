// Any input must either be refused with BmpError or be read; whatever is read
// must come back unchanged through the 24-bit writer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "io/bmp/bmp_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel::Surface picture;
  try {
    picture = quorvel::DecodeBmp({data, size});
  } catch (const quorvel::BmpError&) {
    return 0;
  }
  // Large pictures from small run-length files are legal but slow to round-trip.
  if (static_cast<long long>(picture.Width()) * picture.Height() > (1 << 20)) return 0;
  const std::vector<std::uint8_t> file = quorvel::EncodeBmp24(picture);
  try {
    if (quorvel::DecodeBmp(file) == picture) return 0;
    std::fprintf(stderr, "Round trip changed a %dx%d picture\n", picture.Width(), picture.Height());
  } catch (const quorvel::BmpError& e) {
    std::fprintf(stderr, "Re-reading the written file failed: %s\n", e.what());
  }
  std::abort();
}
