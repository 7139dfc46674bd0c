#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/surface.h"

namespace quorvel::bmp {

// Where a BMP file keeps its pixels and how to read them. Only ever built by
// ReadLayout, so every row it describes lies inside the file.
struct Layout {
  int width = 0;
  int height = 0;  // always positive
  bool topDown = false;
  int bitsPerPixel = 0;  // 1, 4, 8 or 24
  std::size_t pixelOffset = 0;
  std::size_t rowBytes = 0;  // padded to a multiple of 4
  // Entries the file does not provide stay black, so any index is a safe lookup.
  std::array<Color, 256> palette{};
};

// Reads and checks the headers and colour table; throws BmpError.
Layout ReadLayout(std::span<const std::uint8_t> bytes);

}  // namespace quorvel::bmp
