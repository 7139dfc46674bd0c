#pragma once

#include <span>
#include <vector>

#include "core/frame_durations.h"
#include "core/surface.h"

namespace quorvel {

// The frame-sized square of `picture` whose top-left is (x, y); what lies
// outside the picture comes out black.
Surface FrameAt(const Surface& picture, int x, int y);

// Frame cells 0 .. count - 1 of the strip picture, in strip order.
std::vector<Surface> StripFrames(const Surface& strip, int count);

// How long a frame nobody has timed shows when played or exported.
constexpr int kStripFrameMilliseconds = kDefaultFrameDuration;

// The durations of frames 0 .. count - 1 in milliseconds, in strip order:
// what the exported animation and its data say each frame lasts. `times`
// holds the frames' own times; a frame past its end shows for
// kStripFrameMilliseconds.
std::vector<int> StripFrameDurations(std::span<const int> times, int count);

}  // namespace quorvel
