/*
 * Builds random test pictures out of horizontal runs of one colour, and tests colours against the
 * palette table tools::kPaletteColors.
 */
#include "soak_pictures.h"

#include <algorithm>
#include <array>

#include "tools/palette_colors.h"

namespace quorvel::soak {

namespace {

Color RandomColour(SoakRandom& random, bool paletteOnly) {
  const Color listed =
      tools::kPaletteColors[static_cast<std::size_t>(random.Below(palette::kColors))];
  if (paletteOnly) return listed;
  switch (random.Below(3)) {
    case 0:
      return listed;
    case 1:
      return listed ^ (Color{1} << random.Below(24));  // one bit off a palette colour
    default:
      // Keeps only the low 24 bits of the random number.
      return static_cast<Color>(random.Next() & 0xFFFFFF);
  }
}

}  // namespace

Surface RandomPicture(SoakRandom& random, int width, int height, bool paletteOnly) {
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    Color* row = picture.Row(y);
    for (int x = 0; x < width;) {
      const Color colour = RandomColour(random, paletteOnly);
      // Each run is 1 to 24 pixels long, cut short at the end of the row.
      const int end = std::min(width, x + random.Between(1, 24));
      std::fill(row + x, row + end, colour);
      x = end;
    }
  }
  return picture;
}

bool IsPaletteColour(Color c) {
  // Sorted once, on the first call, so that each lookup is a binary search.
  static const std::array<Color, palette::kColors> sorted = [] {
    std::array<Color, palette::kColors> colours = tools::kPaletteColors;
    std::sort(colours.begin(), colours.end());
    return colours;
  }();
  return std::binary_search(sorted.begin(), sorted.end(), c);
}

bool HoldsOnlyPaletteColours(const Surface& picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    const Color* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      // A pixel equal to its left neighbour has already been looked up.
      if ((x == 0 || row[x] != row[x - 1]) && !IsPaletteColour(row[x])) return false;
    }
  }
  return true;
}

}  // namespace quorvel::soak
