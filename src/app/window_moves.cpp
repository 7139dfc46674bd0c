/*
 * Moves one coordinate of the window origin by one step and clamps it to 0 to kLastOrigin; for
 * example, origin 8, step 16 and direction -1 give 0.
 */
#include "app/window_moves.h"

#include <algorithm>

namespace quorvel {

int MovedOrigin(int origin, int step, int direction) {
  if (direction < 0 && origin > 0) return std::max(origin - step, 0);
  if (direction > 0 && origin < kLastOrigin) return std::min(origin + step, kLastOrigin);
  return origin;
}

}  // namespace quorvel
