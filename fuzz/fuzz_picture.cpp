// Any input, a PNG or a BMP of any variant, must either be refused with
// PictureError or be read; whatever is read must come back unchanged through
// the PNG writer and reader (its colours are 24-bit, which PNG keeps exactly).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "io/picture_codec.h"
#include "io/png/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel::Surface picture;
  try {
    picture = quorvel::DecodePicture({data, size});
  } catch (const quorvel::PictureError&) {
    return 0;
  }
  // Large pictures from small run-length files are legal but slow to round-trip.
  if (static_cast<long long>(picture.Width()) * picture.Height() > (1 << 20)) return 0;
  try {
    const quorvel::PngBytes png = quorvel::EncodePng(picture);
    if (quorvel::DecodePicture(png.Bytes()) == picture) return 0;
    std::fprintf(stderr, "Round trip changed a %dx%d picture\n", picture.Width(), picture.Height());
  } catch (const quorvel::PictureError& e) {
    std::fprintf(stderr, "Re-reading the written file failed: %s\n", e.what());
  }
  std::abort();
}
