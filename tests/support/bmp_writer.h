#pragma once

#include <cstdint>
#include <vector>

#include "indexed_bmp.h"

namespace quorvel::testing {

// The tests' own BMP writer, for every header size and encoding the reader
// takes: it stores what it is given, field by field, and checks nothing, so
// that broken files are as easy to make as good ones.
struct BmpWriter {
  std::uint32_t headerSize = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: rows stored top row first
  std::uint16_t bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  // Red, green, blue, alpha: in the header when it has room, else (with a
  // 40-byte header) as `maskWords` words after it.
  std::uint32_t masks[4] = {0, 0, 0, 0};
  int maskWords = 0;
  std::vector<Color> table;  // 3 bytes an entry with the 12-byte header, else 4
  // The pixel data as stored: rows already padded, or run-length codes.
  std::vector<std::uint8_t> pixels;

  std::vector<std::uint8_t> Build() const {
    const auto put = PutLittleEndian;
    const bool core = headerSize == 12;
    const std::size_t entry = core ? 3 : 4;
    const std::size_t tableAt = 14 + headerSize + 4 * static_cast<std::size_t>(maskWords);
    const std::size_t pixelsAt = tableAt + entry * table.size();
    std::vector<std::uint8_t> b(pixelsAt + pixels.size());
    b[0] = 'B';
    b[1] = 'M';
    put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    put(b, 10, static_cast<std::uint32_t>(pixelsAt), 4);
    put(b, 14, headerSize, 4);
    if (core) {
      put(b, 18, static_cast<std::uint32_t>(width), 2);
      put(b, 20, static_cast<std::uint32_t>(height), 2);
      put(b, 22, 1, 2);
      put(b, 24, bitsPerPixel, 2);
    } else {
      put(b, 18, static_cast<std::uint32_t>(width), 4);
      put(b, 22, static_cast<std::uint32_t>(height), 4);
      put(b, 26, 1, 2);
      put(b, 28, bitsPerPixel, 2);
      // Each later field only where the header is long enough to hold it.
      const auto field = [&](std::size_t offset, std::uint32_t value) {
        if (offset + 4 <= headerSize) put(b, 14 + offset, value, 4);
      };
      field(16, compression);
      field(20, static_cast<std::uint32_t>(pixels.size()));
      field(32, coloursUsed);
      const bool masksInHeader = headerSize == 52 || headerSize == 56 || headerSize >= 108;
      for (int i = 0; i < 4 && masksInHeader; ++i) field(40 + 4 * i, masks[i]);
    }
    for (int i = 0; i < maskWords; ++i) put(b, 14 + headerSize + 4 * i, masks[i], 4);
    for (std::size_t i = 0; i < table.size(); ++i) put(b, tableAt + entry * i, table[i], 3);
    std::copy(pixels.begin(), pixels.end(), b.begin() + static_cast<std::ptrdiff_t>(pixelsAt));
    return b;
  }
};

}  // namespace quorvel::testing
