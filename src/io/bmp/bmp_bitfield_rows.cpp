/*
 * Turns 16- or 32-bit BMP pixels into colours by masking out each channel, shifting it down and
 * scaling it to 0..255. MakeChannel prepares each channel once, with a table of every level when
 * the channel's values are below 65536, so Level only indexes the table. Read chooses one path per
 * row, and Pixel lays the colour over black when there is an alpha mask.
 */
#include "io/bmp/bmp_bitfield_rows.h"

#include "core/byte_order.h"
#include "io/common/over_black.h"

namespace quorvel::bmp {

namespace {

constexpr int kTabledBits = 16;

std::uint32_t Scaled(std::uint64_t value, std::uint64_t largest) {
  // Rounds to the nearest level: for a 5-bit channel (largest 31), value 16 gives (16*255 + 15) /
  // 31 = 4095 / 31 = 132.
  return static_cast<std::uint32_t>((value * 255 + largest / 2) / largest);
}

}  // namespace

BitFieldRows::Channel BitFieldRows::MakeChannel(std::uint32_t mask, std::uint32_t absent) {
  Channel channel;
  channel.mask = mask;
  channel.absent = absent;
  // A zero mask keeps largest at 0 and the table empty; Level returns absent for it before
  // anything divides by largest.
  if (mask == 0) return channel;
  while (((mask >> channel.shift) & 1) == 0) ++channel.shift;
  channel.largest = mask >> channel.shift;
  if (channel.largest < (1u << kTabledBits)) {
    channel.levels.resize(channel.largest + 1);
    for (std::uint32_t v = 0; v <= channel.largest; ++v) {
      channel.levels[v] = static_cast<std::uint8_t>(Scaled(v, channel.largest));
    }
  }
  return channel;
}

BitFieldRows::BitFieldRows(int bitsPerPixel, const Masks& masks)
    : bytesPerPixel_(bitsPerPixel / 8),
      channels_{MakeChannel(masks.red, 0), MakeChannel(masks.green, 0),
                MakeChannel(masks.blue, 0), MakeChannel(masks.alpha, 255)},
      hasAlpha_(masks.alpha != 0),
      plainRgb32_(bitsPerPixel == 32 && masks.red == 0xFF0000 && masks.green == 0x00FF00 &&
                  masks.blue == 0x0000FF && masks.alpha == 0) {}

std::uint32_t BitFieldRows::Level(const Channel& channel, std::uint32_t pixel) {
  if (channel.mask == 0) return channel.absent;
  const std::uint32_t value = (pixel & channel.mask) >> channel.shift;
  return channel.levels.empty() ? Scaled(value, channel.largest) : channel.levels[value];
}

Color BitFieldRows::Pixel(std::uint32_t pixel) const {
  const Color colour =
      Rgb(Level(channels_[0], pixel), Level(channels_[1], pixel), Level(channels_[2], pixel));
  return hasAlpha_ ? OverBlack(colour, Level(channels_[3], pixel)) : colour;
}

void BitFieldRows::Read(const std::uint8_t* in, Color* out, int width) const {
  if (plainRgb32_) {
    for (int x = 0; x < width; ++x) out[x] = LoadU32(in + 4 * x) & 0xFFFFFF;
  } else if (bytesPerPixel_ == 4) {
    for (int x = 0; x < width; ++x) out[x] = Pixel(LoadU32(in + 4 * x));
  } else {
    for (int x = 0; x < width; ++x) out[x] = Pixel(LoadU16(in + 2 * x));
  }
}

}  // namespace quorvel::bmp
