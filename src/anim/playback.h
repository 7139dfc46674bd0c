#pragma once

#include "core/frame_durations.h"

namespace quorvel {

// What one tick of the playback does when frame cell `frame` is due and
// `count` cells are played: the cell it shows, the cell the tick after it
// shows, and the wait until that tick, which is the shown frame's own time.
struct PlaybackTick {
  int shown = 0;
  int next = 0;
  int interval = kDefaultFrameDuration;
};
PlaybackTick TickAt(int frame, int count, const FrameDurations& durations);

// The wait from switching the playback on to its first tick. It is the
// strip's default pace whatever the frames' times, so that a strip of frames
// held for seconds still starts moving at once.
constexpr int kPlaybackStartDelay = kDefaultFrameDuration;

}  // namespace quorvel
