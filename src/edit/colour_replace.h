#pragma once

#include "core/surface.h"

namespace quorvel {

// Turns every pixel of the 32 x 32 window at (orgX, orgY) whose colour is
// `from` into `to`; the rest of the sheet keeps its colours.
void ReplaceInWindow(Surface& sheet, int orgX, int orgY, Color from, Color to);

}  // namespace quorvel
