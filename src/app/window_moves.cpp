#include "app/window_moves.h"

#include <algorithm>

namespace quorvel {

int MovedOrigin(int origin, int step, int direction) {
  if (direction < 0 && origin > 0) return std::max(origin - step, 0);
  if (direction > 0 && origin < kMaxKeyOrigin) return std::min(origin + step, kMaxKeyOrigin);
  return origin;
}

}  // namespace quorvel
