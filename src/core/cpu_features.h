#pragma once

// Which vector instructions this processor has, asked once. The fast paths
// compile their vector blocks for their instruction set alone and pick them
// at run time, so the program still runs on the baseline x86-64 target, whose
// SSE2 they may use unasked. Elsewhere they take their portable paths.
#if defined(__GNUC__) && defined(__x86_64__)
#define QUORVEL_X86 1
#include <immintrin.h>

namespace quorvel {

struct CpuFeatures {
  bool avx512f = __builtin_cpu_supports("avx512f");
  // AVX-512 VBMI: byte permutes across a whole 64-byte register.
  bool vbmi = avx512f && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  bool avx2 = __builtin_cpu_supports("avx2");
  bool ssse3 = __builtin_cpu_supports("ssse3");
};

// Byte permutes across a whole 64-byte register.
#define QUORVEL_VBMI_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

inline const CpuFeatures& Cpu() {
  static const CpuFeatures features;
  return features;
}

}  // namespace quorvel

#endif
