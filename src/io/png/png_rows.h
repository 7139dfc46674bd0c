#pragma once

#include <cstddef>
#include <cstdint>

#include "core/surface.h"

// Converters between the PNG codec's pixel bytes and a Surface's colours.
namespace quorvel::png {

// Turns `count` pixels of red, green, blue, alpha bytes into colours in
// place (a pixel is four bytes either way), laying them over black when
// `alpha` says the picture may have transparent pixels.
void RgbaToColours(void* pixels, std::size_t count, bool alpha);

// Whether the picture has at most 256 different colours.
bool FewColours(const Surface& picture);

// One row of colours as red, green, blue bytes.
void ColoursToRgb(const Color* in, std::uint8_t* out, int width);

// One row of colours as red, green, blue, alpha bytes: black fully
// transparent, every other colour opaque.
void ColoursToRgbaBlackTransparent(const Color* in, std::uint8_t* out, int width);

}  // namespace quorvel::png
