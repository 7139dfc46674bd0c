#include "journal/crc32c.h"

#include <array>
#include <cstring>

#include "core/cpu_features.h"

namespace quorvel {

namespace {

// The polynomial with its bits reversed: bit k stands for x^(31 - k), and
// a byte's lowest bit comes first, as the CRC instruction takes them.
constexpr std::uint32_t kReversedPolynomial = 0x82F63B78u;

// Eight tables: table k gives a byte's share after k more zero bytes, so
// that eight bytes take eight lookups at once.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? kReversedPolynomial : 0u);
    t[0][byte] = crc;
  }
  for (std::size_t k = 1; k < t.size(); ++k) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      t[k][byte] = (t[k - 1][byte] >> 8) ^ t[0][t[k - 1][byte] & 0xFFu];
    }
  }
  return t;
}

constexpr Tables kTables = MakeTables();

// The register as it runs: no inversion at either end.
std::uint32_t RunPortable(std::uint32_t r, const unsigned char* p, std::size_t n) {
  for (; n >= 8; n -= 8, p += 8) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + 4, 4);
    low ^= r;
    r = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^ kTables[5][(low >> 16) & 0xFFu] ^
        kTables[4][low >> 24] ^ kTables[3][high & 0xFFu] ^ kTables[2][(high >> 8) & 0xFFu] ^
        kTables[1][(high >> 16) & 0xFFu] ^ kTables[0][high >> 24];
  }
  for (; n > 0; --n, ++p) r = (r >> 8) ^ kTables[0][(r ^ *p) & 0xFFu];
  return r;
}

#ifdef QUORVEL_X86

bool HasCrcInstruction() {
  static const bool has = __builtin_cpu_supports("sse4.2");
  return has;
}

bool HasWideCarrylessMultiply() {
  static const bool has = Cpu().avx512f && __builtin_cpu_supports("sse4.2") &&
                          __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("vpclmulqdq");
  return has;
}

__attribute__((target("sse4.2"))) std::uint32_t RunInstruction(std::uint32_t r,
                                                               const unsigned char* p,
                                                               std::size_t n) {
  std::uint64_t wide = r;
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    wide = _mm_crc32_u64(wide, word);
  }
  r = static_cast<std::uint32_t>(wide);
  for (; n > 0; --n, ++p) r = _mm_crc32_u8(r, *p);
  return r;
}

// Folding: a run of 16-byte blocks X(x) is replaced by a block of the same
// remainder, X times x^D folded back into 128 bits by multiplying each half
// by x^D reduced modulo the polynomial. In the reversed bit order the
// carry-less product comes out one place higher, hence the D - 1 below.

// x^k modulo the polynomial, as 32 coefficients with x^31 in the top bit.
std::uint32_t PowerModulo(unsigned k) {
  constexpr std::uint32_t kPolynomial = 0x1EDC6F41u;  // without its x^32
  std::uint32_t v = 1;
  for (unsigned i = 0; i < k; ++i) v = (v << 1) ^ ((v & 0x80000000u) != 0 ? kPolynomial : 0u);
  return v;
}

// A polynomial of degree below 32 as one 64-bit half of a reversed block:
// bit b stands for x^(63 - b).
std::uint64_t AsHalf(std::uint32_t polynomial) {
  std::uint64_t half = 0;
  for (unsigned degree = 0; degree < 32; ++degree) {
    if ((polynomial >> degree) & 1u) half |= std::uint64_t{1} << (63 - degree);
  }
  return half;
}

// The pair that moves a block D bits on: its first half (the higher powers)
// times x^(D + 63), its second times x^(D - 1).
struct Fold {
  std::uint64_t high;
  std::uint64_t low;
};
Fold FoldBy(unsigned bits) { return {AsHalf(PowerModulo(bits + 63)), AsHalf(PowerModulo(bits - 1))}; }

struct Folds {
  Fold by2048 = FoldBy(2048), by1536 = FoldBy(1536), by1024 = FoldBy(1024), by512 = FoldBy(512),
       by384 = FoldBy(384), by256 = FoldBy(256), by128 = FoldBy(128);
};

const Folds& TheFolds() {
  static const Folds folds;
  return folds;
}

constexpr unsigned kMulHalves = 0x00;  // first halves multiplied
constexpr unsigned kMulSeconds = 0x11;
constexpr int kXor3 = 0x96;  // a ^ b ^ c

__attribute__((target("avx512f,vpclmulqdq"))) __m512i Fold4(__m512i blocks, __m512i by,
                                                            __m512i next) {
  return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(blocks, by, kMulHalves),
                                   _mm512_clmulepi64_epi128(blocks, by, kMulSeconds), next, kXor3);
}

__attribute__((target("pclmul,sse4.1"))) __m128i Fold1(__m128i block, const Fold& by,
                                                       __m128i next) {
  const __m128i k = _mm_set_epi64x(static_cast<long long>(by.low), static_cast<long long>(by.high));
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(block, k, kMulHalves),
                                     _mm_clmulepi64_si128(block, k, kMulSeconds)),
                       next);
}

__attribute__((target("avx512f"))) __m512i Load(const unsigned char* at) {
  return _mm512_loadu_si512(at);
}

__attribute__((target("avx512f"))) __m512i Broadcast(const Fold& by) {
  return _mm512_maskz_broadcast_i32x4(0xFFFF, 
      _mm_set_epi64x(static_cast<long long>(by.low), static_cast<long long>(by.high)));
}

// At least 256 bytes: four registers of four blocks each folded on by 256
// bytes at a time, then together into one block, and the block's remainder
// found with the CRC instruction, which goes on over the last bytes.
__attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.2"))) std::uint32_t RunFolding(
    std::uint32_t r, const unsigned char* p, std::size_t n) {
  const Folds& f = TheFolds();
  __m512i z0 = _mm512_xor_si512(Load(p), _mm512_castsi128_si512(_mm_cvtsi32_si128(static_cast<int>(r))));
  __m512i z1 = Load(p + 64);
  __m512i z2 = Load(p + 128);
  __m512i z3 = Load(p + 192);
  p += 256;
  n -= 256;
  const __m512i by2048 = Broadcast(f.by2048);
  for (; n >= 256; n -= 256, p += 256) {
    z0 = Fold4(z0, by2048, Load(p));
    z1 = Fold4(z1, by2048, Load(p + 64));
    z2 = Fold4(z2, by2048, Load(p + 128));
    z3 = Fold4(z3, by2048, Load(p + 192));
  }
  __m512i z = Fold4(z0, Broadcast(f.by1536), Fold4(z1, Broadcast(f.by1024), Fold4(z2, Broadcast(f.by512), z3)));
  const __m512i by512 = Broadcast(f.by512);
  for (; n >= 64; n -= 64, p += 64) z = Fold4(z, by512, Load(p));
  __m128i x = Fold1(_mm512_maskz_extracti32x4_epi32(0xF, z, 0), f.by384,
                    Fold1(_mm512_maskz_extracti32x4_epi32(0xF, z, 1), f.by256,
                          Fold1(_mm512_maskz_extracti32x4_epi32(0xF, z, 2), f.by128,
                                _mm512_maskz_extracti32x4_epi32(0xF, z, 3))));
  for (; n >= 16; n -= 16, p += 16) {
    x = Fold1(x, f.by128, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  std::uint64_t wide = _mm_crc32_u64(0, static_cast<std::uint64_t>(_mm_cvtsi128_si64(x)));
  wide = _mm_crc32_u64(wide, static_cast<std::uint64_t>(_mm_extract_epi64(x, 1)));
  return RunInstruction(static_cast<std::uint32_t>(wide), p, n);
}

#endif

}  // namespace

std::uint32_t Crc32cPortable(const unsigned char* bytes, std::size_t size, std::uint32_t crc) {
  return ~RunPortable(~crc, bytes, size);
}

std::uint32_t Crc32c(const unsigned char* bytes, std::size_t size, std::uint32_t crc) {
#ifdef QUORVEL_X86
  if (size >= 256 && HasWideCarrylessMultiply()) return ~RunFolding(~crc, bytes, size);
  if (HasCrcInstruction()) return ~RunInstruction(~crc, bytes, size);
#endif
  return Crc32cPortable(bytes, size, crc);
}

}  // namespace quorvel
