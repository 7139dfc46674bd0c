#pragma once

#include <cstdint>
#include <span>

#include "core/surface.h"
#include "io/bmp/bmp_layout.h"

namespace quorvel::bmp {

// Reads the run-length coded pixels (RLE8 or RLE4) of `layout` from the
// file's bytes into `picture`, which must be black and of the layout's size.
// Pixels the codes skip (a delta, an early end of line or of the picture)
// stay black, and runs past the right edge are dropped. Throws BmpError when
// the data ends before the picture does without an end-of-picture code.
void ReadRunLength(std::span<const std::uint8_t> bytes, const Layout& layout, Surface& picture);

}  // namespace quorvel::bmp
