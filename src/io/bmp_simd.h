#pragma once

// Which vector instructions the BMP row converters may use. Each converter
// compiles its vector blocks for their instruction set alone and picks them
// at run time, so the program still runs on the baseline x86-64 target.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QUORVEL_BMP_X86 1
#include <immintrin.h>

// Byte permutes across a whole 64-byte register (AVX-512 VBMI).
#define QUORVEL_VBMI_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace quorvel::bmp {

struct SimdSupport {
  bool vbmi = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
              __builtin_cpu_supports("avx512vbmi");
  bool avx2 = __builtin_cpu_supports("avx2");
  bool ssse3 = __builtin_cpu_supports("ssse3");
};

inline const SimdSupport& Simd() {
  static const SimdSupport support;
  return support;
}

}  // namespace quorvel::bmp

#endif
