#pragma once

#include "core/surface.h"

namespace quorvel {

// Writes the mask of the size x size block at (fromX, fromY) to (toX, toY):
// white where the block is pure black, black everywhere else, reads from
// outside the sheet included. Each source pixel is read just before its own
// target pixel is written, so where the squares overlap a source pixel may
// already hold mask.
void StampMask(Surface& sheet, int fromX, int fromY, int toX, int toY, int size);

}  // namespace quorvel
