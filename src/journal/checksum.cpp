#include "journal/checksum.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

namespace {

constexpr std::size_t kLanes = 4;
using Sums = std::array<std::uint64_t, kLanes>;

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

// Adds the 16-byte blocks of `bytes` into the sums: a[lane] += word,
// b[lane] += a[lane]. Returns the bytes it took.
std::size_t AddBlocks(const unsigned char* bytes, std::size_t size, Sums& a, Sums& b) {
  const std::size_t blocks = size / 16;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i a0 = _mm_set_epi64x(static_cast<long long>(a[1]), static_cast<long long>(a[0]));
  __m128i a1 = _mm_set_epi64x(static_cast<long long>(a[3]), static_cast<long long>(a[2]));
  __m128i b0 = _mm_set_epi64x(static_cast<long long>(b[1]), static_cast<long long>(b[0]));
  __m128i b1 = _mm_set_epi64x(static_cast<long long>(b[3]), static_cast<long long>(b[2]));
  for (std::size_t i = 0; i < blocks; ++i) {
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i * 16));
    a0 = _mm_add_epi64(a0, _mm_unpacklo_epi32(words, zero));
    a1 = _mm_add_epi64(a1, _mm_unpackhi_epi32(words, zero));
    b0 = _mm_add_epi64(b0, a0);
    b1 = _mm_add_epi64(b1, a1);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(a.data()), a0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(a.data() + 2), a1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(b.data()), b0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(b.data() + 2), b1);
#else
  for (std::size_t i = 0; i < blocks; ++i) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      std::uint32_t word;
      std::memcpy(&word, bytes + i * 16 + lane * 4, 4);
      a[lane] += word;
      b[lane] += a[lane];
    }
  }
#endif
  return blocks * 16;
}

}  // namespace

std::uint64_t Checksum(const unsigned char* bytes, std::size_t size, std::uint64_t seed) {
  Sums a{1, 2, 3, 4};
  Sums b{};
  const std::size_t taken = AddBlocks(bytes, size, a, b);
  if (taken < size) {
    std::array<unsigned char, 16> tail{};
    std::memcpy(tail.data(), bytes + taken, size - taken);
    AddBlocks(tail.data(), tail.size(), a, b);
  }
  std::uint64_t h = Mix(seed ^ size);
  for (std::size_t lane = 0; lane < kLanes; ++lane) h = Mix(h ^ a[lane]) + Mix((h ^ b[lane]) + lane);
  return h;
}

}  // namespace quorvel
