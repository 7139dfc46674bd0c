#pragma once

#include <algorithm>

#include "core/editor_state.h"

namespace quorvel {

// The grid line at or before `coord`, counted toward zero: -1 .. -(step - 1)
// snap to 0, which lets the hover marker follow a drag that left the sheet.
constexpr int SnapToGrid(int coord, int step) { return step * (coord / step); }

// The window origin that a left click at sheet coordinate `coord` chooses.
// A press never lies left of or above the sheet; the lower bound keeps the
// origin in 0 .. kLastOrigin even so.
constexpr int WindowOriginAt(int coord, int step) {
  return std::clamp(SnapToGrid(coord, step), 0, kLastOrigin);
}

// Where the hover marker goes for a pointer at `coord`: clamped from above
// only, so during a drag it may leave the sheet on the left or the top.
constexpr int HoverOriginAt(int coord, int step) {
  return std::min(SnapToGrid(coord, step), kLastOrigin);
}

}  // namespace quorvel
