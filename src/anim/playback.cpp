/*
 * Builds one playback tick; a due cell outside 0..kStripFrames-1 falls back to cell 0 before its
 * time is read.
 */
#include "anim/playback.h"

#include "anim/strip_cells.h"

namespace quorvel {

PlaybackTick TickAt(int frame, int count, const FrameDurations& durations) {
  const int shown = frame >= 0 && frame < kStripFrames ? frame : 0;
  return {shown, NextAnimFrame(shown, count), durations[static_cast<std::size_t>(shown)]};
}

}  // namespace quorvel
