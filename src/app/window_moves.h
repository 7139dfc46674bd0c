#pragma once

namespace quorvel {

// The farthest the arrow keys take the window's origin on either axis: the
// last 32-pixel window of a 320-pixel sheet, whatever the sheet's real size.
constexpr int kMaxKeyOrigin = 288;

// One coordinate of the window's origin after an arrow key: a step of `step`
// in `direction` (-1, 0 or +1), stopped at 0 and at kMaxKeyOrigin. An origin
// already at or past the limit in that direction stays where it is.
int MovedOrigin(int origin, int step, int direction);

}  // namespace quorvel
