#include "io/bmp/bmp_indexed_rows.h"

#include <cstring>

#include "core/cpu_features.h"

namespace quorvel::bmp {

namespace {

#ifdef QUORVEL_X86

// 64 indices at a time: each colour byte is looked up in its 256-byte plane,
// four registers, by two two-register byte permutes chosen between by the
// index's top bit; the three planes' bytes are then interleaved into pixels.
QUORVEL_VBMI_TARGET int Read8Vbmi(const std::uint8_t* in, Color* out, int x, int width,
                                  const std::uint8_t* planes) {
  __m512i table[3][4];
  for (int p = 0; p < 3; ++p) {
    for (int k = 0; k < 4; ++k) table[p][k] = _mm512_loadu_si512(planes + 256 * p + 64 * k);
  }
  const __m512i zero = _mm512_setzero_si512();
  // 128-bit lanes 0 and 1 of both registers; 2 and 3 of both; 0 and 2; 1 and 3.
  const __m512i lanes01 = _mm512_setr_epi64(0, 1, 2, 3, 8, 9, 10, 11);
  const __m512i lanes23 = _mm512_setr_epi64(4, 5, 6, 7, 12, 13, 14, 15);
  const __m512i evenLanes = _mm512_setr_epi64(0, 1, 4, 5, 8, 9, 12, 13);
  const __m512i oddLanes = _mm512_setr_epi64(2, 3, 6, 7, 10, 11, 14, 15);
  for (; x + 64 <= width; x += 64) {
    const __m512i index = _mm512_loadu_si512(in + x);
    const __mmask64 upper = _mm512_movepi8_mask(index);
    __m512i plane[3];
    for (int p = 0; p < 3; ++p) {
      const __m512i low = _mm512_permutex2var_epi8(table[p][0], index, table[p][1]);
      const __m512i high = _mm512_permutex2var_epi8(table[p][2], index, table[p][3]);
      plane[p] = _mm512_mask_blend_epi8(upper, low, high);
    }
    // Within each 128-bit lane L, q0..q3 hold pixels 16L + 0..3, 4..7, 8..11, 12..15.
    const __m512i blueGreenLow = _mm512_unpacklo_epi8(plane[0], plane[1]);
    const __m512i blueGreenHigh = _mm512_unpackhi_epi8(plane[0], plane[1]);
    const __m512i redLow = _mm512_unpacklo_epi8(plane[2], zero);
    const __m512i redHigh = _mm512_unpackhi_epi8(plane[2], zero);
    const __m512i q0 = _mm512_unpacklo_epi16(blueGreenLow, redLow);
    const __m512i q1 = _mm512_unpackhi_epi16(blueGreenLow, redLow);
    const __m512i q2 = _mm512_unpacklo_epi16(blueGreenHigh, redHigh);
    const __m512i q3 = _mm512_unpackhi_epi16(blueGreenHigh, redHigh);
    // Gather lane L of q0..q3 into output register L, in two rounds of
    // two-register permutes of 64-bit elements.
    const __m512i twoFrom01 = _mm512_permutex2var_epi64(q0, lanes01, q1);
    const __m512i twoFrom23 = _mm512_permutex2var_epi64(q2, lanes01, q3);
    const __m512i otherTwoFrom01 = _mm512_permutex2var_epi64(q0, lanes23, q1);
    const __m512i otherTwoFrom23 = _mm512_permutex2var_epi64(q2, lanes23, q3);
    Color* o = out + x;
    _mm512_storeu_si512(o, _mm512_permutex2var_epi64(twoFrom01, evenLanes, twoFrom23));
    _mm512_storeu_si512(o + 16, _mm512_permutex2var_epi64(twoFrom01, oddLanes, twoFrom23));
    _mm512_storeu_si512(o + 32,
                        _mm512_permutex2var_epi64(otherTwoFrom01, evenLanes, otherTwoFrom23));
    _mm512_storeu_si512(o + 48,
                        _mm512_permutex2var_epi64(otherTwoFrom01, oddLanes, otherTwoFrom23));
  }
  return x;
}

#endif

}  // namespace

IndexedRows::IndexedRows(int bitsPerPixel, const std::array<Color, 256>& palette)
    : bits_(bitsPerPixel), palette_(palette) {
  if (bits_ == 8) {
    for (int i = 0; i < 256; ++i) {
      for (int p = 0; p < 3; ++p)
        planes_[256 * p + i] = static_cast<std::uint8_t>(palette[i] >> (8 * p));
    }
    return;
  }
  const int perByte = 8 / bits_;
  const unsigned mask = (1u << bits_) - 1;
  byteColours_.resize(256 * static_cast<std::size_t>(perByte));
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (int k = 0; k < perByte; ++k) {
      byteColours_[byte * perByte + k] = palette[(byte >> (8 - bits_ * (k + 1))) & mask];
    }
  }
}

void IndexedRows::Read(const std::uint8_t* in, Color* out, int width) const {
  if (bits_ == 8) {
    Read8(in, out, width);
  } else {
    ReadPacked(in, out, width);
  }
}

void IndexedRows::Read8(const std::uint8_t* in, Color* out, int width) const {
  int x = 0;
#ifdef QUORVEL_X86
  if (Cpu().vbmi) x = Read8Vbmi(in, out, x, width, planes_.data());
#endif
  for (; x < width; ++x) out[x] = palette_[in[x]];
}

namespace {

// Whole bytes copy their PerByte pixels from the byte's entry; the last
// byte's leftover pixels come from the start of its entry.
template <int PerByte>
void ReadPackedRow(const std::uint8_t* in, Color* out, int width, const Color* byteColours) {
  const int wholeBytes = width / PerByte;
  for (int i = 0; i < wholeBytes; ++i) {
    std::memcpy(out + PerByte * i, byteColours + PerByte * in[i], sizeof(Color) * PerByte);
  }
  for (int x = PerByte * wholeBytes, k = 0; x < width; ++x, ++k) {
    out[x] = byteColours[PerByte * in[wholeBytes] + k];
  }
}

}  // namespace

void IndexedRows::ReadPacked(const std::uint8_t* in, Color* out, int width) const {
  switch (bits_) {
    case 1:
      ReadPackedRow<8>(in, out, width, byteColours_.data());
      break;
    case 2:
      ReadPackedRow<4>(in, out, width, byteColours_.data());
      break;
    default:
      ReadPackedRow<2>(in, out, width, byteColours_.data());
  }
}

}  // namespace quorvel::bmp
