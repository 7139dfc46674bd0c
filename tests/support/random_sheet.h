#pragma once

#include <random>

#include "core/surface.h"

namespace quorvel::testing {

// Random 24-bit colours: almost none of them is a palette colour, so a check
// on such a sheet also shows that values move unchanged.
inline Surface RandomSheet(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Surface sheet(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) sheet.SetPixel(x, y, random() & 0xFFFFFF);
  }
  return sheet;
}

}  // namespace quorvel::testing
