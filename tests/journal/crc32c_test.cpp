#include "journal/crc32c.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace quorvel {
namespace {

std::uint32_t Of(const std::vector<unsigned char>& bytes) { return Crc32c(bytes.data(), bytes.size()); }

// The check value of the polynomial and the examples of iSCSI's definition.
TEST(Crc32c, GivesTheKnownValues) {
  const std::string digits = "123456789";
  EXPECT_EQ(Crc32c(reinterpret_cast<const unsigned char*>(digits.data()), digits.size()),
            0xE3069283u);
  std::vector<unsigned char> bytes(32, 0);
  EXPECT_EQ(Of(bytes), 0x8A9136AAu);
  bytes.assign(32, 0xFF);
  EXPECT_EQ(Of(bytes), 0x62A8AB43u);
  std::iota(bytes.begin(), bytes.end(), 0);
  EXPECT_EQ(Of(bytes), 0x46DD794Eu);
  EXPECT_EQ(Crc32c(nullptr, 0), 0u);
}

// Every length around the blocks of 16, 64 and 256 bytes the fast way
// folds, and a sheet's worth, against the table; and a CRC taken in two
// parts is the CRC of the whole.
TEST(Crc32c, EveryWayAndEverySplitGivesTheSameValue) {
  std::mt19937 random(30);
  std::vector<std::size_t> sizes;
  for (std::size_t size = 0; size <= 1100; ++size) sizes.push_back(size);
  for (std::size_t size : {4095u, 4096u, 307200u + 17u}) sizes.push_back(size);
  for (std::size_t size : sizes) {
    std::vector<unsigned char> bytes(size);
    for (unsigned char& c : bytes) c = static_cast<unsigned char>(random());
    const std::uint32_t whole = Crc32cPortable(bytes.data(), size);
    ASSERT_EQ(Crc32c(bytes.data(), size), whole) << size;
    const std::size_t split = size == 0 ? 0 : random() % size;
    ASSERT_EQ(Crc32c(bytes.data() + split, size - split, Crc32c(bytes.data(), split)), whole)
        << size << " split at " << split;
  }
}

}  // namespace
}  // namespace quorvel
