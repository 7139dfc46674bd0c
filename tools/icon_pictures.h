#pragma once

// The program icon, a blue ring with two bright oval stones on its upper side,
// on teal, at every size the desktop asks for.

#include "core/surface.h"

namespace quorvel::tools {

// The 32 x 32 icon that the window shows.
Surface Icon32();
// The icon drawn at its own size for 16, 24 and 48 pixels; whole multiples of
// 32 are the 32-pixel icon enlarged, so every size stays crisp.
Surface IconAtSize(int size);

}  // namespace quorvel::tools
