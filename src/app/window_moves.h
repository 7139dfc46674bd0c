#pragma once

#include "core/editor_state.h"

namespace quorvel {

// One coordinate of the window's origin after an arrow key: a step of `step`
// in `direction` (-1, 0 or +1), stopped at 0 and at kLastOrigin. An origin
// already at or past the limit in that direction stays where it is.
int MovedOrigin(int origin, int step, int direction);

}  // namespace quorvel
