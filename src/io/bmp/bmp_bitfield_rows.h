#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/surface.h"
#include "io/bmp/bmp_layout.h"

namespace quorvel::bmp {

// Reads rows of 16 or 32-bit pixels whose channels the masks cut out. Each
// channel, whatever its width, is scaled to 8 bits exactly (the nearest of
// 0..255 to value / largest value); with an alpha mask the colour is laid
// over black. Input rows hold exactly the bytes of `width` pixels.
class BitFieldRows {
 public:
  BitFieldRows(int bitsPerPixel, const Masks& masks);

  void Read(const std::uint8_t* in, Color* out, int width) const;

 private:
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t largest = 0;  // the channel's largest value
    // The 8-bit level of every value, for channels of up to 16 bits.
    std::vector<std::uint8_t> levels;
    std::uint32_t absent = 0;  // the level of a channel the file does not have
  };

  static Channel MakeChannel(std::uint32_t mask, std::uint32_t absent);
  static std::uint32_t Level(const Channel& channel, std::uint32_t pixel);
  Color Pixel(std::uint32_t pixel) const;

  int bytesPerPixel_;
  std::array<Channel, 4> channels_;  // red, green, blue, alpha
  bool hasAlpha_;
  // Red, green and blue in the low three bytes and nothing else: the pixel is the colour.
  bool plainRgb32_;
};

}  // namespace quorvel::bmp
