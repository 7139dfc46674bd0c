#include "io/png/png_rows.h"

#include <array>
#include <cstring>

#include "io/common/over_black.h"

namespace quorvel::png {

void RgbaToColours(void* pixels, std::size_t count, bool alpha) {
  auto* words = static_cast<std::uint32_t*>(pixels);
  const auto* bytes = static_cast<const std::uint8_t*>(pixels);
  if (!alpha) {
    // Red, green, blue, alpha bytes read as one little-endian word put red
    // lowest; byte-swapped and shifted it is 0x00RRGGBB.
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t w;
      std::memcpy(&w, bytes + 4 * i, 4);
      words[i] = __builtin_bswap32(w) >> 8;
    }
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = bytes + 4 * i;
    words[i] = OverBlack(Rgb(p[0], p[1], p[2]), p[3]);
  }
}

bool FewColours(const Surface& picture) {
  // An open-addressed set, twice as large as it may get; a colour never has
  // the top byte set, so that value marks a free slot.
  constexpr std::uint32_t kSlots = 512;
  constexpr Color kFree = 0xFF000000;
  std::array<Color, kSlots> slots;
  slots.fill(kFree);
  int count = 0;
  Color last = kFree;
  for (int y = 0; y < picture.Height(); ++y) {
    const Color* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const Color c = row[x] & 0xFFFFFF;
      if (c == last) continue;  // runs of one colour are the rule in dot art
      last = c;
      std::uint32_t slot = (c * 2654435761u) >> 23;
      while (slots[slot] != kFree && slots[slot] != c) slot = (slot + 1) % kSlots;
      if (slots[slot] == kFree) {
        if (++count > 256) return false;
        slots[slot] = c;
      }
    }
  }
  return true;
}

void ColoursToRgb(const Color* in, std::uint8_t* out, int width) {
  for (int x = 0; x < width; ++x, out += 3) {
    out[0] = static_cast<std::uint8_t>(in[x] >> 16);
    out[1] = static_cast<std::uint8_t>(in[x] >> 8);
    out[2] = static_cast<std::uint8_t>(in[x]);
  }
}

void ColoursToRgbaBlackTransparent(const Color* in, std::uint8_t* out, int width) {
  for (int x = 0; x < width; ++x, out += 4) {
    out[0] = static_cast<std::uint8_t>(in[x] >> 16);
    out[1] = static_cast<std::uint8_t>(in[x] >> 8);
    out[2] = static_cast<std::uint8_t>(in[x]);
    out[3] = in[x] == kBlack ? 0 : 255;
  }
}

}  // namespace quorvel::png
