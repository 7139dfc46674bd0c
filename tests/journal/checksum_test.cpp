#include "journal/checksum.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace quorvel {
namespace {

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

// The sums word by word, as the journal's format defines them: four lanes
// of 32-bit words, the bytes zero-padded to whole 16-byte blocks; each
// lane's a adds the word, its b adds a. Then both are mixed with the seed.
std::uint64_t Reference(const std::vector<unsigned char>& bytes, std::uint64_t seed) {
  std::vector<unsigned char> padded = bytes;
  padded.resize((bytes.size() + 15) / 16 * 16);
  std::array<std::uint64_t, 4> a{1, 2, 3, 4};
  std::array<std::uint64_t, 4> b{};
  for (std::size_t at = 0; at < padded.size(); at += 4) {
    std::uint32_t word;
    std::memcpy(&word, padded.data() + at, 4);
    const std::size_t lane = (at / 4) % 4;
    a[lane] += word;
    b[lane] += a[lane];
  }
  std::uint64_t h = Mix(seed ^ bytes.size());
  for (std::size_t lane = 0; lane < 4; ++lane) h = Mix(h ^ a[lane]) + Mix((h ^ b[lane]) + lane);
  return h;
}

// Every length around the vector blocks of 16 and 64 bytes, and a step's
// worth of bytes, filled with bytes whose words overflow their sums.
TEST(Checksum, IsTheSumsWordByWordForEveryLength) {
  std::mt19937 random(21);
  std::vector<std::size_t> sizes;
  for (std::size_t size = 0; size <= 300; ++size) sizes.push_back(size);
  for (std::size_t size : {1023u, 1024u, 1025u, 307200u + 17u, 1u << 20}) sizes.push_back(size);
  for (std::size_t size : sizes) {
    std::vector<unsigned char> bytes(size);
    for (unsigned char& c : bytes) c = static_cast<unsigned char>(random() | 0x80);
    const std::uint64_t seed = random();
    ASSERT_EQ(Checksum(bytes.data(), bytes.size(), seed), Reference(bytes, seed)) << size;
  }
}

}  // namespace
}  // namespace quorvel
