#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "io/bmp/bmp_codec.h"
#include "io/bmp/bmp_indexed_rows.h"
#include "row_widths.h"

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BmpRows, IndexedRowsGiveEachIndexItsColourHighBitsFirst) {
  std::mt19937 random(12);
  std::array<Color, 256> palette{};
  for (Color& c : palette) c = random() & 0xFFFFFF;
  for (int bits : {1, 4, 8}) {
    const bmp::IndexedRows rows(bits, palette);
    for (int width : testing::RowWidths()) {
      SCOPED_TRACE("bits " + std::to_string(bits) + ", width " + std::to_string(width));
      Bytes row((static_cast<std::size_t>(width) * bits + 7) / 8);
      for (std::uint8_t& b : row) b = static_cast<std::uint8_t>(random());
      std::vector<Color> expected;
      for (int x = 0; x < width; ++x) {
        const int bit = x * bits;
        const int index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        expected.push_back(palette[static_cast<std::size_t>(index)]);
      }
      std::vector<Color> read(static_cast<std::size_t>(width));
      rows.Read(row.data(), read.data(), width);
      ASSERT_EQ(read, expected);
    }
  }
}

// The writer does not clear its buffer first: padding and header are written
// like every other byte. A buffer just freed after being filled is likely to
// come back for the next file of the same size, which shows stale bytes.
TEST(BmpRows, TheSaveBufferHoldsTheSameBytesAsAClearedOne) {
  std::mt19937 random(13);
  for (int width : {1, 2, 3, 4, 5, 31, 64, 1025}) {
    SCOPED_TRACE("width " + std::to_string(width));
    const int height = width > 1000 ? 700 : 5;  // the wide one is over 2 MB
    Surface picture(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.Row(y)[x] = random() & 0xFFFFFF;
    }
    const Bytes cleared = EncodeBmp24(picture);
    {
      BmpBytes stale;
      stale.resize(cleared.size());
      std::fill(stale.begin(), stale.end(), std::uint8_t{0xA5});
    }
    const BmpBytes buffer = EncodeBmp24Buffer(picture);
    ASSERT_EQ(Bytes(buffer.begin(), buffer.end()), cleared);
    EXPECT_EQ(DecodeBmp(cleared), picture);
  }
}

}  // namespace
}  // namespace quorvel
