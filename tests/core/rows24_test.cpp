#include "core/rows24.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "row_widths.h"

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Rows are exactly as long as their pixels need, so a converter that reads or
// writes past them trips the address sanitizer.
TEST(Rows24, TwentyFourBitRowsGiveEachPixelsThreeBytesBlueFirst) {
  std::mt19937 random(11);
  for (int width : testing::RowWidths()) {
    SCOPED_TRACE("width " + std::to_string(width));
    std::vector<Color> pixels(static_cast<std::size_t>(width));
    for (Color& c : pixels) c = random() & 0xFFFFFF;
    Bytes expected;
    for (Color c : pixels) {
      expected.insert(expected.end(),
                      {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                       static_cast<std::uint8_t>(c >> 16)});
    }
    Bytes written(expected.size());
    WriteRow24(pixels.data(), written.data(), width);
    ASSERT_EQ(written, expected);
    std::vector<Color> read(pixels.size());
    ReadRow24(expected.data(), read.data(), width);
    ASSERT_EQ(read, pixels);
    // PNG's order: red first.
    for (std::size_t i = 0; i < expected.size(); i += 3) std::swap(expected[i], expected[i + 2]);
    std::vector<Color> redFirst(pixels.size());
    ReadRowRedFirst24(expected.data(), redFirst.data(), width);
    ASSERT_EQ(redFirst, pixels);
  }
}

}  // namespace
}  // namespace quorvel
