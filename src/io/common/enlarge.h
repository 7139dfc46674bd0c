#pragma once

#include <algorithm>

#include "core/surface.h"

namespace quorvel {

// Export enlarges by whole numbers only: every pixel becomes an exact square.
constexpr int kMinExportScale = 1;
constexpr int kMaxExportScale = 16;

// Writes `width` values of `in`, each repeated `scale` times, to `out`. The
// codecs enlarge what they encode (colour indices, ARGB words) row by row
// with it, so that no enlarged copy of a whole picture is ever made for them.
template <typename T>
void EnlargeRow(const T* in, int width, int scale, T* out) {
  for (int x = 0; x < width; ++x, out += scale) std::fill_n(out, scale, in[x]);
}

// The picture with every pixel a `scale` x `scale` square.
Surface Enlarge(const Surface& picture, int scale);

}  // namespace quorvel
