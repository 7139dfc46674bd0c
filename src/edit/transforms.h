#pragma once

#include "core/surface.h"

namespace quorvel {

// Rearrangements of a square of the sheet in place. Colour values move
// unchanged, whether or not they are palette colours. Where the square reaches
// past the sheet's edge, pixels outside are not written and a value read from
// outside lands inside as black (Surface's edge rules).

// The block: the size x size square at (left, top).
void MirrorBlock(Surface& sheet, int left, int top, int size);  // new(x, y) = old(size-1-x, y)
void FlipBlock(Surface& sheet, int left, int top, int size);    // new(x, y) = old(x, size-1-y)
// A quarter turn clockwise: the top row becomes the right-hand column.
void RotateBlock(Surface& sheet, int left, int top, int size);  // new(x, y) = old(y, size-1-x)

// The window: the 32 x 32 square at (left, top), rolled by one pixel with wrap-around.
constexpr int kWindowSide = 32;
void RollWindowRight(Surface& sheet, int left, int top);  // column 31 comes back as column 0
void RollWindowLeft(Surface& sheet, int left, int top);
void RollWindowUp(Surface& sheet, int left, int top);  // row 0 comes back as row 31
void RollWindowDown(Surface& sheet, int left, int top);

}  // namespace quorvel
