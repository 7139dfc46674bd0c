#pragma once

#include <cstdint>

#include "core/surface.h"

namespace quorvel {

// A colour of the given opacity (0 transparent, 255 opaque) laid over black,
// the colour of an empty cell: each channel scaled by alpha / 255, rounded.
// A fraction of 255ths is never exactly a half, so adding 127 rounds it.
inline Color OverBlack(Color colour, std::uint32_t alpha) {
  const auto channel = [alpha](Color c) { return (c * alpha + 127) / 255; };
  return Rgb(channel((colour >> 16) & 0xFF), channel((colour >> 8) & 0xFF), channel(colour & 0xFF));
}

}  // namespace quorvel
