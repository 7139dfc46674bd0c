#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/surface.h"
#include "io/common/picture_size.h"

namespace quorvel::bmp {

// How the pixel data is stored; each has its own reader in DecodeBmp.
enum class PixelFormat {
  Indexed,    // 1, 2, 4 or 8-bit colour table indices
  Rgb24,      // blue, green, red bytes
  BitFields,  // 16 or 32-bit words cut into channels by masks
  Rle8,       // run-length coded 8-bit indices
  Rle4,       // run-length coded 4-bit indices
};

// The channel masks of a bit-field pixel. A zero alpha mask means opaque.
struct Masks {
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  std::uint32_t alpha = 0;
};

// Where a BMP file keeps its pixels and how to read them. Only ever built by
// ReadLayout, so every row it describes lies inside the file (run-length
// data only starts inside it: its reader checks every step).
struct Layout {
  int width = 0;
  int height = 0;  // always positive
  bool topDown = false;
  int bitsPerPixel = 0;  // 1, 2, 4, 8, 16, 24 or 32
  PixelFormat format = PixelFormat::Rgb24;
  Masks masks;  // for BitFields
  std::size_t pixelOffset = 0;
  std::size_t rowBytes = 0;  // padded to a multiple of 4
  // Entries the file does not provide stay black, so any index is a safe lookup.
  std::array<Color, 256> palette{};
  int paletteEntries = 0;  // that the file provides
};

// Reads and checks the headers and colour table; throws BmpError.
Layout ReadLayout(std::span<const std::uint8_t> bytes);

// The picture's size from the first bytes of a file, or nullopt when they do
// not tell it plainly (ReadLayout then has the say).
std::optional<PictureSize> PeekSize(std::span<const std::uint8_t> head);

}  // namespace quorvel::bmp
