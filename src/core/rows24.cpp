#include "core/rows24.h"

#include <array>

#include "core/byte_order.h"
#include "core/cpu_features.h"

namespace quorvel {

namespace {

// Four pixels are twelve bytes, three 32-bit words; moving whole words rather
// than single bytes is the fastest portable way through 24-bit rows. Rows of
// red-first pixels (PNG's order) take the byte loop.
template <bool RedFirst>
void ReadPixels24(const std::uint8_t* in, Color* out, int x, int width) {
  in += 3 * x;
  for (; !RedFirst && x + 4 <= width; x += 4, in += 12) {
    const std::uint32_t a = LoadU32(in);
    const std::uint32_t b = LoadU32(in + 4);
    const std::uint32_t c = LoadU32(in + 8);
    out[x] = a & 0xFFFFFF;
    out[x + 1] = (a >> 24) | ((b & 0xFFFF) << 8);
    out[x + 2] = (b >> 16) | ((c & 0xFF) << 16);
    out[x + 3] = c >> 8;
  }
  for (; x < width; ++x, in += 3) {
    out[x] = RedFirst ? Rgb(in[0], in[1], in[2]) : Rgb(in[2], in[1], in[0]);
  }
}

void WritePixels24(const Color* in, std::uint8_t* out, int x, int width) {
  out += 3 * x;
  for (; x + 4 <= width; x += 4, out += 12) {
    StoreU32(out, (in[x] & 0xFFFFFF) | (in[x + 1] << 24));
    StoreU32(out + 4, ((in[x + 1] >> 8) & 0xFFFF) | (in[x + 2] << 16));
    StoreU32(out + 8, ((in[x + 2] >> 16) & 0xFF) | (in[x + 3] << 8));
  }
  for (; x < width; ++x, out += 3) {
    out[0] = static_cast<std::uint8_t>(in[x]);
    out[1] = static_cast<std::uint8_t>(in[x] >> 8);
    out[2] = static_cast<std::uint8_t>(in[x] >> 16);
  }
}

#ifdef QUORVEL_X86

// Byte shuffles need SSSE3, lane-crossing ones AVX2 and byte permutes across
// a whole register AVX-512 VBMI. Each tier takes the blocks it can from
// column x and leaves the rest to the next, so all of them are exercised on a
// machine with VBMI.

// 64 pixels are 192 file bytes, three registers, and 256 surface bytes, four.
// Surface register j holds pixels 16j..16j+15; the file bytes it needs lie in
// the pair of file registers that starts at byte `base` (0 or 64), and each of
// its bytes is chosen from that pair by a two-register byte permute.
using ByteIndex = std::array<std::uint8_t, 64>;

// Surface byte k of a pixel (blue, green, red) is file byte k, or 2 - k for
// red-first pixels.
constexpr ByteIndex FileToSurfaceIndex(int j, int base, bool redFirst) {
  ByteIndex index{};
  for (int p = 0; p < 16; ++p) {
    for (int k = 0; k < 4; ++k) {
      const int fileByte = redFirst ? 2 - k : k;
      index[4 * p + k] = static_cast<std::uint8_t>(k < 3 ? 48 * j + 3 * p + fileByte - base : 0);
    }
  }
  return index;
}

// File register m holds file bytes 64m..64m+63, taken from surface registers
// m and m + 1.
constexpr ByteIndex SurfaceToFileIndex(int m) {
  ByteIndex index{};
  for (int o = 0; o < 64; ++o) {
    const int p = (64 * m + o) / 3;
    const int k = (64 * m + o) % 3;
    index[o] = static_cast<std::uint8_t>(4 * p + k - 64 * m);
  }
  return index;
}

QUORVEL_VBMI_TARGET __m512i LoadIndex(const ByteIndex& index) {
  return _mm512_loadu_si512(index.data());
}

template <bool RedFirst>
QUORVEL_VBMI_TARGET int ReadPixels24Vbmi(const std::uint8_t* in, Color* out, int x, int width) {
  static constexpr ByteIndex kIndex[4] = {
      FileToSurfaceIndex(0, 0, RedFirst), FileToSurfaceIndex(1, 0, RedFirst),
      FileToSurfaceIndex(2, 64, RedFirst), FileToSurfaceIndex(3, 64, RedFirst)};
  const __m512i i0 = LoadIndex(kIndex[0]);
  const __m512i i1 = LoadIndex(kIndex[1]);
  const __m512i i2 = LoadIndex(kIndex[2]);
  const __m512i i3 = LoadIndex(kIndex[3]);
  const __mmask64 colour = 0x7777777777777777;  // every byte but the fourth of each pixel
  in += 3 * x;
  for (; x + 64 <= width; x += 64, in += 192) {
    const __m512i a = _mm512_loadu_si512(in);
    const __m512i b = _mm512_loadu_si512(in + 64);
    const __m512i c = _mm512_loadu_si512(in + 128);
    Color* o = out + x;
    _mm512_storeu_si512(o, _mm512_maskz_permutex2var_epi8(colour, a, i0, b));
    _mm512_storeu_si512(o + 16, _mm512_maskz_permutex2var_epi8(colour, a, i1, b));
    _mm512_storeu_si512(o + 32, _mm512_maskz_permutex2var_epi8(colour, b, i2, c));
    _mm512_storeu_si512(o + 48, _mm512_maskz_permutex2var_epi8(colour, b, i3, c));
  }
  return x;
}

QUORVEL_VBMI_TARGET int WritePixels24Vbmi(const Color* in, std::uint8_t* out, int x, int width) {
  static constexpr ByteIndex kIndex[3] = {SurfaceToFileIndex(0), SurfaceToFileIndex(1),
                                          SurfaceToFileIndex(2)};
  const __m512i i0 = LoadIndex(kIndex[0]);
  const __m512i i1 = LoadIndex(kIndex[1]);
  const __m512i i2 = LoadIndex(kIndex[2]);
  out += 3 * x;
  for (; x + 64 <= width; x += 64, out += 192) {
    const __m512i a = _mm512_loadu_si512(in + x);
    const __m512i b = _mm512_loadu_si512(in + x + 16);
    const __m512i c = _mm512_loadu_si512(in + x + 32);
    const __m512i d = _mm512_loadu_si512(in + x + 48);
    _mm512_storeu_si512(out, _mm512_permutex2var_epi8(a, i0, b));
    _mm512_storeu_si512(out + 64, _mm512_permutex2var_epi8(b, i1, c));
    _mm512_storeu_si512(out + 128, _mm512_permutex2var_epi8(c, i2, d));
  }
  return x;
}

// The byte shuffle that spreads four 3-byte pixels of a 16-byte lane into
// four 4-byte ones.
template <bool RedFirst>
__attribute__((target("ssse3"))) __m128i Spread() {
  if constexpr (RedFirst) {
    return _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  } else {
    return _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  }
}

template <bool RedFirst>
__attribute__((target("avx2"))) int ReadPixels24Avx2(const std::uint8_t* in, Color* out, int x,
                                                     int width) {
  const __m256i spread = _mm256_broadcastsi128_si256(Spread<RedFirst>());
  // 32 pixels are the 24 file words a0..a7 b0..b7 c0..c7; each output vector
  // gathers six of them as three words per 128-bit lane for the byte shuffle.
  const __m256i a0 = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
  const __m256i a1 = _mm256_setr_epi32(6, 7, 0, 0, 0, 0, 0, 0);
  const __m256i b1 = _mm256_setr_epi32(0, 0, 0, 0, 1, 2, 3, 0);
  const __m256i b2 = _mm256_setr_epi32(4, 5, 6, 0, 7, 0, 0, 0);
  const __m256i c2 = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 1, 0);
  const __m256i c3 = _mm256_setr_epi32(2, 3, 4, 0, 5, 6, 7, 0);
  in += 3 * x;
  for (; x + 32 <= width; x += 32, in += 96) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 64));
    const __m256i w0 = _mm256_permutevar8x32_epi32(a, a0);
    const __m256i w1 = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b, b1),
                                          _mm256_permutevar8x32_epi32(a, a1), 0b00000011);
    const __m256i w2 = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b, b2),
                                          _mm256_permutevar8x32_epi32(c, c2), 0b01100000);
    const __m256i w3 = _mm256_permutevar8x32_epi32(c, c3);
    __m256i* o = reinterpret_cast<__m256i*>(out + x);
    _mm256_storeu_si256(o, _mm256_shuffle_epi8(w0, spread));
    _mm256_storeu_si256(o + 1, _mm256_shuffle_epi8(w1, spread));
    _mm256_storeu_si256(o + 2, _mm256_shuffle_epi8(w2, spread));
    _mm256_storeu_si256(o + 3, _mm256_shuffle_epi8(w3, spread));
  }
  return x;
}

__attribute__((target("avx2"))) int WritePixels24Avx2(const Color* in, std::uint8_t* out, int x,
                                                      int width) {
  // clang-format off
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  // clang-format on
  // After the shuffle, eight pixels are six file words in positions 0-2 and
  // 4-6; 32 pixels make 24 words, written as three vectors.
  const __m256i a0 = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 0, 0);
  const __m256i b0 = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, 1);
  const __m256i b1 = _mm256_setr_epi32(2, 4, 5, 6, 0, 0, 0, 0);
  const __m256i c1 = _mm256_setr_epi32(0, 0, 0, 0, 0, 1, 2, 4);
  const __m256i c2 = _mm256_setr_epi32(5, 6, 0, 0, 0, 0, 0, 0);
  const __m256i d2 = _mm256_setr_epi32(0, 0, 0, 1, 2, 4, 5, 6);
  out += 3 * x;
  for (; x + 32 <= width; x += 32, out += 96) {
    const __m256i* i = reinterpret_cast<const __m256i*>(in + x);
    const __m256i a = _mm256_shuffle_epi8(_mm256_loadu_si256(i), pack);
    const __m256i b = _mm256_shuffle_epi8(_mm256_loadu_si256(i + 1), pack);
    const __m256i c = _mm256_shuffle_epi8(_mm256_loadu_si256(i + 2), pack);
    const __m256i d = _mm256_shuffle_epi8(_mm256_loadu_si256(i + 3), pack);
    __m256i* o = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(o, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(a, a0),
                                              _mm256_permutevar8x32_epi32(b, b0), 0b11000000));
    _mm256_storeu_si256(o + 1, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(b, b1),
                                                  _mm256_permutevar8x32_epi32(c, c1), 0b11110000));
    _mm256_storeu_si256(o + 2, _mm256_blend_epi32(_mm256_permutevar8x32_epi32(c, c2),
                                                  _mm256_permutevar8x32_epi32(d, d2), 0b11111100));
  }
  return x;
}

// Sixteen pixels are 48 file bytes and 64 surface bytes: three vectors against four.
template <bool RedFirst>
__attribute__((target("ssse3"))) int ReadPixels24Ssse3(const std::uint8_t* in, Color* out, int x,
                                                       int width) {
  const __m128i spread = Spread<RedFirst>();
  in += 3 * x;
  for (; x + 16 <= width; x += 16, in += 48) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    __m128i* o = reinterpret_cast<__m128i*>(out + x);
    _mm_storeu_si128(o, _mm_shuffle_epi8(a, spread));
    _mm_storeu_si128(o + 1, _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread));
    _mm_storeu_si128(o + 2, _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread));
    _mm_storeu_si128(o + 3, _mm_shuffle_epi8(_mm_srli_si128(c, 4), spread));
  }
  return x;
}

__attribute__((target("ssse3"))) int WritePixels24Ssse3(const Color* in, std::uint8_t* out, int x,
                                                        int width) {
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  out += 3 * x;
  for (; x + 16 <= width; x += 16, out += 48) {
    const __m128i* i = reinterpret_cast<const __m128i*>(in + x);
    const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(i), pack);
    const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(i + 1), pack);
    const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(i + 2), pack);
    const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(i + 3), pack);
    __m128i* o = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(o, _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(o + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(o + 2, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  return x;
}

#endif

}  // namespace

namespace {

template <bool RedFirst>
void ReadRow(const std::uint8_t* in, Color* out, int width) {
  int x = 0;
#ifdef QUORVEL_X86
  // A tier is entered only when a block of its size is left.
  if (Cpu().vbmi) x = ReadPixels24Vbmi<RedFirst>(in, out, x, width);
  if (Cpu().avx2 && x + 32 <= width) x = ReadPixels24Avx2<RedFirst>(in, out, x, width);
  if (Cpu().ssse3 && x + 16 <= width) x = ReadPixels24Ssse3<RedFirst>(in, out, x, width);
#endif
  ReadPixels24<RedFirst>(in, out, x, width);
}

}  // namespace

void ReadRow24(const std::uint8_t* in, Color* out, int width) { ReadRow<false>(in, out, width); }

void ReadRowRedFirst24(const std::uint8_t* in, Color* out, int width) {
  ReadRow<true>(in, out, width);
}

void WriteRow24(const Color* in, std::uint8_t* out, int width) {
  int x = 0;
#ifdef QUORVEL_X86
  if (Cpu().vbmi) x = WritePixels24Vbmi(in, out, x, width);
  if (Cpu().avx2) x = WritePixels24Avx2(in, out, x, width);
  if (Cpu().ssse3) x = WritePixels24Ssse3(in, out, x, width);
#endif
  WritePixels24(in, out, x, width);
}

}  // namespace quorvel
