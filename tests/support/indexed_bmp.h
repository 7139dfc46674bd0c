#pragma once

#include <cstdint>
#include <vector>

#include "core/surface.h"

namespace quorvel::testing {

// Stores the `size` low bytes of `value` at `at`, least significant first.
inline void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value,
                            int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A bottom-up BMP of 1, 4 or 8 bits per pixel with the 40-byte header and
// `table` as its colour table (colours used = its size); `indices` hold one
// table index per pixel, row by row from the top.
inline std::vector<std::uint8_t> IndexedBmp(int bits, int width, int height,
                                            const std::vector<Color>& table,
                                            const std::vector<std::uint8_t>& indices) {
  const auto put = PutLittleEndian;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  const std::size_t row = (static_cast<std::size_t>(bits) * w + 31) / 32 * 4;
  const std::size_t offset = 54 + 4 * table.size();
  std::vector<std::uint8_t> b(offset + row * h);
  b[0] = 'B';
  b[1] = 'M';
  put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
  put(b, 10, static_cast<std::uint32_t>(offset), 4);
  put(b, 14, 40, 4);
  put(b, 18, static_cast<std::uint32_t>(width), 4);
  put(b, 22, static_cast<std::uint32_t>(height), 4);
  put(b, 26, 1, 2);
  put(b, 28, static_cast<std::uint32_t>(bits), 2);
  put(b, 46, static_cast<std::uint32_t>(table.size()), 4);
  // Blue, green, red, 0: the colour value's own little-endian bytes.
  for (std::size_t i = 0; i < table.size(); ++i) put(b, 54 + 4 * i, table[i], 4);
  const std::size_t perByte = 8 / static_cast<std::size_t>(bits);
  for (std::size_t y = 0; y < h; ++y) {
    std::uint8_t* out = b.data() + offset + row * (h - 1 - y);
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t shift = static_cast<std::size_t>(bits) * (perByte - 1 - x % perByte);
      out[x / perByte] |= static_cast<std::uint8_t>(indices[y * w + x] << shift);
    }
  }
  return b;
}

}  // namespace quorvel::testing
