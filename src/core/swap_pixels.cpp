/*
 * Exchanges a block of rows between a strided surface area and a packed buffer, one row at a time.
 * On x86, SwapRows picks the AVX-512 kernel where Cpu() reports it and the SSE2 kernel otherwise.
 * SwapEachRow hands each row to that kernel, which swaps whole 64-byte steps and returns where it
 * stopped. SwapTail then swaps the remaining pixels one by one.
 */
#include "core/swap_pixels.h"

#include <utility>

#include "core/cpu_features.h"

namespace quorvel {

namespace {

#ifdef QUORVEL_X86
// Both swap 64 bytes a step, everything loaded before anything is stored, and
// return the index of the first pixel they left.
constexpr std::size_t kStep = 64 / sizeof(Color);

__attribute__((target("avx512f"))) std::size_t SwapAvx512(Color* a, Color* b, std::size_t count) {
  std::size_t i = 0;
  // Stops before a partial step. With 4-byte pixels kStep is 16, so a 40-pixel row swaps 0..31
  // here and returns 32.
  for (; i + kStep <= count; i += kStep) {
    const __m512i x = _mm512_loadu_si512(a + i);
    const __m512i y = _mm512_loadu_si512(b + i);
    _mm512_storeu_si512(a + i, y);
    _mm512_storeu_si512(b + i, x);
  }
  return i;
}

std::size_t SwapSse2(Color* a, Color* b, std::size_t count) {
  std::size_t i = 0;
  for (; i + kStep <= count; i += kStep) {
    auto* pa = reinterpret_cast<__m128i*>(a + i);
    auto* pb = reinterpret_cast<__m128i*>(b + i);
    // Every load of both sides comes before any store, as in the AVX-512 kernel.
    const __m128i x0 = _mm_loadu_si128(pa);
    const __m128i x1 = _mm_loadu_si128(pa + 1);
    const __m128i x2 = _mm_loadu_si128(pa + 2);
    const __m128i x3 = _mm_loadu_si128(pa + 3);
    const __m128i y0 = _mm_loadu_si128(pb);
    const __m128i y1 = _mm_loadu_si128(pb + 1);
    const __m128i y2 = _mm_loadu_si128(pb + 2);
    const __m128i y3 = _mm_loadu_si128(pb + 3);
    _mm_storeu_si128(pa, y0);
    _mm_storeu_si128(pa + 1, y1);
    _mm_storeu_si128(pa + 2, y2);
    _mm_storeu_si128(pa + 3, y3);
    _mm_storeu_si128(pb, x0);
    _mm_storeu_si128(pb + 1, x1);
    _mm_storeu_si128(pb + 2, x2);
    _mm_storeu_si128(pb + 3, x3);
  }
  return i;
}
#endif

// The pixels from `from` on; a whole row where the vector code is missing.
void SwapTail(Color* a, Color* b, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < count; ++i) std::swap(a[i], b[i]);
}

template <typename SwapVectors>
void SwapEachRow(Color* at, std::size_t stride, Color* packed, std::size_t width, std::size_t rows,
                 SwapVectors swap) {
  // `packed` advances by `width`, so the packed rows lie end to end with no gap.
  for (std::size_t row = 0; row < rows; ++row, at += stride, packed += width) {
    SwapTail(at, packed, swap(at, packed, width), width);
  }
}

}  // namespace

void SwapRows(Color* at, std::size_t stride, Color* packed, std::size_t width, std::size_t rows) {
#ifdef QUORVEL_X86
  if (Cpu().avx512f) {
    SwapEachRow(at, stride, packed, width, rows, SwapAvx512);
  } else {
    SwapEachRow(at, stride, packed, width, rows, SwapSse2);
  }
#else
  // Returning 0 leaves the whole row to SwapTail.
  SwapEachRow(at, stride, packed, width, rows,
              [](Color*, Color*, std::size_t) { return std::size_t{0}; });
#endif
}

}  // namespace quorvel
