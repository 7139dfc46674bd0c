/*
 * Turns a picture into its palette indexes for indexed export. Pixels whose colour no entry holds
 * are counted, and the first of them in reading order is reported, rather than being written
 * silently as index 0.
 */
#include "io/palette/palette_indices.h"

#include <string>

namespace quorvel {

Surface PaletteIndices(const Surface& picture, const ColourTable& palette) {
  const ColourLookup lookup(palette);
  Surface indices(picture.Width(), picture.Height(), Surface::Unfilled{});
  Color* out = indices.Pixels();
  std::size_t offPalette = 0;
  int firstX = 0;
  int firstY = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    const Color* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x, ++out) {
      const int index = lookup.IndexOf(row[x]);
      *out = static_cast<Color>(index);
      // Index 0 also answers a colour that no entry holds.
      if (index != 0 || row[x] == palette[0]) continue;
      // The post-increment keeps the position of the first such pixel only.
      if (offPalette++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (offPalette > 0) {
    throw OffPaletteError("Cannot export indexed: " + std::to_string(offPalette) +
                          (offPalette == 1 ? " pixel is" : " pixels are") +
                          " in colours the palette does not hold, the first at (" +
                          std::to_string(firstX) + ", " + std::to_string(firstY) +
                          "); load their palette or export without indexed colours");
  }
  return indices;
}

}  // namespace quorvel
