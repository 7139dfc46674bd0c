/*
 * Enlarges a picture by a whole-number scale, one source row at a time.
 */
#include "io/common/enlarge.h"

#include <cstring>

namespace quorvel {

Surface Enlarge(const Surface& picture, int scale) {
  if (scale == 1) return picture;
  const int width = picture.Width() * scale;
  Surface large(width, picture.Height() * scale, Surface::Unfilled{});
  Color* out = large.Pixels();
  const std::size_t rowBytes = sizeof(Color) * static_cast<std::size_t>(width);
  // Each row is enlarged once, then copied into the scale - 1 rows below it: at scale 3, 2 pixels
  // fill three 6-pixel rows.
  for (int y = 0; y < picture.Height(); ++y) {
    Color* first = out;
    EnlargeRow(picture.Row(y), picture.Width(), scale, first);
    out += width;
    for (int copy = 1; copy < scale; ++copy, out += width) std::memcpy(out, first, rowBytes);
  }
  return large;
}

}  // namespace quorvel
