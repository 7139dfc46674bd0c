#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/surface.h"

namespace quorvel::bmp {

// Reads rows of 1, 2, 4 or 8-bit palette indices, most significant bits first,
// as their colours. Made once per file: it prepares its lookups from the
// file's 256-entry colour table. Input rows hold exactly the bytes of `width`
// pixels; nothing past them is read.
class IndexedRows {
 public:
  IndexedRows(int bitsPerPixel, const std::array<Color, 256>& palette);

  void Read(const std::uint8_t* in, Color* out, int width) const;

 private:
  void Read8(const std::uint8_t* in, Color* out, int width) const;
  // A 1, 2 or 4-bit row: each whole byte copies its pixels from byteColours_.
  void ReadPacked(const std::uint8_t* in, Color* out, int width) const;

  int bits_;
  std::array<Color, 256> palette_;
  // For 1, 2 and 4 bits: the 8, 4 or 2 colours of each byte value, in row order.
  std::vector<Color> byteColours_;
  // For 8 bits where byte permutes are available: the blue, green and red
  // bytes of the 256 colours, one plane after another.
  alignas(64) std::array<std::uint8_t, 3 * 256> planes_{};
};

}  // namespace quorvel::bmp
