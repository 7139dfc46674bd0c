#pragma once

#include <vector>

#include "core/surface.h"

namespace quorvel {

// The frame-sized square of `picture` whose top-left is (x, y); what lies
// outside the picture comes out black.
Surface FrameAt(const Surface& picture, int x, int y);

// Frame cells 0 .. count - 1 of the strip picture, in strip order.
std::vector<Surface> StripFrames(const Surface& strip, int count);

// How long each frame shows when the strip is played or exported.
constexpr int kStripFrameMilliseconds = 128;

// The durations of frames 0 .. count - 1 in milliseconds, in strip order:
// what exported data says each frame lasts.
std::vector<int> StripFrameDurations(int count);

}  // namespace quorvel
