/*
 * Checks that ColourLookup::IndexOf gives the same index as a plain front-to-back scan of the
 * table. The hand-picked colours cover duplicated entries, the last index, near misses and
 * kInvalidColor. After them come 200000 generated colours from a fixed seed.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/palette.h"
#include "tools/palette_colors.h"

namespace quorvel {
namespace {

// The lookup as the editor defines it: first match from index 0, else 0.
int Scan(const ColourTable& table, Color c) {
  for (int i = 0; i < palette::kColors; ++i) {
    if (table[static_cast<std::size_t>(i)] == c) return i;
  }
  // A colour missing from the table gives 0, the same answer as the colour stored at index 0.
  return 0;
}

TEST(ColourLookupTest, AnswersAsTheLinearScanDoes) {
  const ColourTable& table = tools::kPaletteColors;
  const ColourLookup lookup(table);
  struct Case {
    Color colour;
    int index;
  };
  for (const Case& c : std::initializer_list<Case>{{0x000000, 0},
                                                   {0xFFFFFF, 15},
                                                   {0x790026, 1},  // also at 96
                                                   {0x007645, 2},  // also at 86
                                                   {0x7D9800, 3},  // also at 84
                                                   {0x004374, 4},  // also at 90
                                                   {0x71007B, 5},  // also at 76
                                                   {0x007B7E, 6},  // also at 87
                                                   {0xC6BD6D, 127},
                                                   {0x000001, 0},
                                                   {0x790027, 0},
                                                   {kInvalidColor, 0}}) {
    EXPECT_EQ(lookup.IndexOf(c.colour), c.index) << std::hex << c.colour;
  }
  std::mt19937 random(7);
  for (int n = 0; n < 200000; ++n) {
    // Odd n takes an entry from the first 128 of the table, so it must be found. Even n takes any
    // 24-bit value, which nearly always misses and so tests the zero answer.
    const Color c = n % 2 ? table[random() % 128] : static_cast<Color>(random() & 0xFFFFFF);
    ASSERT_EQ(lookup.IndexOf(c), Scan(table, c)) << std::hex << c;
  }
}

TEST(ColourLookupTest, ATableOfOneColourGivesIndexZeroForIt) {
  ColourTable table{};
  table.fill(0x123456);
  // With every entry equal, the first match wins, so index 0 is the answer. A colour not in the
  // table also gives 0.
  EXPECT_EQ(ColourLookup(table).IndexOf(0x123456), 0);
  EXPECT_EQ(ColourLookup(table).IndexOf(0), 0);
}

}  // namespace
}  // namespace quorvel
