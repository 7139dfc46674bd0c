/*
 * Builds a whole PNG file in memory: the signature, then IHDR, a single IDAT of zlib-compressed
 * rows, and IEND. Each chunk goes through PutChunk, which adds the big-endian length in front and
 * the CRC behind.
 */
#include "tools/png_file.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace quorvel::tools {

namespace {

// PNG stores integers most significant byte first, so 32 is written as 00 00 00 20.
void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  // This offset is kept so the CRC starts at the type, after the length just written.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data, not the length.
  const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBig32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePngRgb(const Surface& picture) {
  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(picture.Width()));
  PutBig32(header, static_cast<std::uint32_t>(picture.Height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // depth 8, RGB, deflate, no filter, no interlace

  std::vector<std::uint8_t> raw;
  for (int y = 0; y < picture.Height(); ++y) {
    // Every row carries a filter byte ahead of its pixels, so a 32 × 32 picture gives 32 × (1 +
    // 96) = 3104 raw bytes.
    raw.push_back(0);  // filter: none
    for (int x = 0; x < picture.Width(); ++x) {
      const Color c = picture.GetPixel(x, y);
      // Red sits in bits 16 to 23 and blue in the low byte, and each cast keeps one byte.
      raw.insert(raw.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                             static_cast<std::uint8_t>(c)});
    }
  }
  // compressBound gives the worst-case output size, so one compress2 call is enough. compress2
  // then sets packedSize to the real length, and the resize trims the buffer to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    throw std::runtime_error("cannot compress the picture");
  }
  packed.resize(packedSize);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  // IEND carries no data, so it is just a zero length, the type and its CRC.
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace quorvel::tools
