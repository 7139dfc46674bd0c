#pragma once

#include "core/cpu_features.h"

#ifdef QUORVEL_X86
// Byte permutes across a whole 64-byte register, for the BMP row converters.
#define QUORVEL_VBMI_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#endif
