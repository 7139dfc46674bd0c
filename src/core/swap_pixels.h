#pragma once

#include <cstddef>

#include "core/surface.h"

namespace quorvel {

// Exchanges `rows` rows of `width` pixels, `stride` pixels apart at `at`, with
// the same rows packed one after another at `packed`; the two must not
// overlap. In wide vector registers where the processor has them: the undo
// history's swaps run at the speed of the memory, not of the instructions.
void SwapRows(Color* at, std::size_t stride, Color* packed, std::size_t width, std::size_t rows);

}  // namespace quorvel
