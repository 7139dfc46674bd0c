#include "journal/checksum.h"

#include <array>
#include <cstring>

#include "core/cpu_features.h"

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

#ifdef QUORVEL_X86

// Eight 32-bit words at `at` as eight 64-bit lanes. (The masked form keeps
// GCC from warning about the unmasked one's unset source.)
__attribute__((target("avx512f"))) __m512i Widen(const unsigned char* at) {
  return _mm512_maskz_cvtepu32_epi64(0xFF,
                                     _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
}

// The same sums over four interleaved streams of blocks: stream r (0 to 3)
// takes blocks 4j + r, two streams to a register of eight 64-bit lanes, so
// that no sum waits for the one before. For n blocks in all, block i (from
// 1) adds its words n + 1 - i times to b; over the streams that is
// 4 * (their b sums) - r * (their a sums).
__attribute__((target("avx512f"))) std::size_t AddBlocksAvx512(const unsigned char* bytes,
                                                               std::size_t size, Sums& a, Sums& b) {
  const std::size_t rounds = size / 64;
  __m512i a01 = _mm512_setzero_si512();  // streams 0 and 1
  __m512i a23 = _mm512_setzero_si512();
  __m512i b01 = _mm512_setzero_si512();
  __m512i b23 = _mm512_setzero_si512();
  for (std::size_t i = 0; i < rounds; ++i) {
    const unsigned char* at = bytes + i * 64;
    a01 = _mm512_add_epi64(a01, Widen(at));
    a23 = _mm512_add_epi64(a23, Widen(at + 32));
    b01 = _mm512_add_epi64(b01, a01);
    b23 = _mm512_add_epi64(b23, a23);
  }
  std::array<std::uint64_t, 8> sa01{}, sa23{}, sb01{}, sb23{};
  _mm512_storeu_si512(sa01.data(), a01);
  _mm512_storeu_si512(sa23.data(), a23);
  _mm512_storeu_si512(sb01.data(), b01);
  _mm512_storeu_si512(sb23.data(), b23);
  const std::uint64_t blocks = rounds * 4;
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    const std::uint64_t as[4] = {sa01[lane], sa01[lane + 4], sa23[lane], sa23[lane + 4]};
    const std::uint64_t bs[4] = {sb01[lane], sb01[lane + 4], sb23[lane], sb23[lane + 4]};
    b[lane] +=
        blocks * a[lane] + 4 * (bs[0] + bs[1] + bs[2] + bs[3]) - (as[1] + 2 * as[2] + 3 * as[3]);
    a[lane] += as[0] + as[1] + as[2] + as[3];
  }
  return rounds * 64;
}

#endif

}  // namespace

std::uint64_t Checksum(const unsigned char* bytes, std::size_t size, std::uint64_t seed) {
  Sums a{1, 2, 3, 4};
  Sums b{};
  std::size_t taken = 0;
#ifdef QUORVEL_X86
  if (Cpu().avx512f) taken = AddBlocksAvx512(bytes, size, a, b);
#endif
  taken += AddBlocks(bytes + taken, size - taken, a, b);
  if (taken < size) {
    std::array<unsigned char, 16> tail{};
    std::memcpy(tail.data(), bytes + taken, size - taken);
    AddBlocks(tail.data(), tail.size(), a, b);
  }
  std::uint64_t h = Mix(seed ^ size);
  for (std::size_t lane = 0; lane < kLanes; ++lane)
    h = Mix(h ^ a[lane]) + Mix((h ^ b[lane]) + lane);
  return h;
}

}  // namespace quorvel
