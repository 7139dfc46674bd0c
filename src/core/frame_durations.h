#pragma once

#include <array>
#include <cstdint>

namespace quorvel {

// The strip's nine frame cells, each shown for a time of its own.
constexpr int kStripFrames = 9;

// How long a frame shows, in milliseconds. The default is the strip's old
// fixed pace, so a strip nobody has timed plays and exports as it always did.
constexpr int kMinFrameDuration = 20;
constexpr int kMaxFrameDuration = 10000;
constexpr int kDefaultFrameDuration = 128;

using FrameDurations = std::array<std::int32_t, kStripFrames>;

constexpr FrameDurations DefaultFrameDurations() {
  FrameDurations durations{};
  durations.fill(kDefaultFrameDuration);
  return durations;
}

constexpr bool IsFrameDuration(long long milliseconds) {
  return milliseconds >= kMinFrameDuration && milliseconds <= kMaxFrameDuration;
}

constexpr int ClampFrameDuration(long long milliseconds) {
  return milliseconds < kMinFrameDuration   ? kMinFrameDuration
         : milliseconds > kMaxFrameDuration ? kMaxFrameDuration
                                            : static_cast<int>(milliseconds);
}

// The time an animation file gives a frame as the strip takes it: within the
// range, and the default when the file gives none (0).
constexpr int FrameDurationFromFile(long long milliseconds) {
  return milliseconds == 0 ? kDefaultFrameDuration : ClampFrameDuration(milliseconds);
}

}  // namespace quorvel
