/*
 * Cuts the strip picture into square cells and times them. StripFrames steps FrameAt along the top
 * row one kStripCell at a time, and StripFrameDurations lines each frame up with its own time.
 */
#include "anim/strip_frames.h"

#include "anim/strip_cells.h"

namespace quorvel {

Surface FrameAt(const Surface& picture, int x, int y) {
  Surface frame(kStripCell, kStripCell);
  frame.CopyRect(0, 0, kStripCell, kStripCell, picture, x, y);
  return frame;
}

std::vector<Surface> StripFrames(const Surface& strip, int count) {
  std::vector<Surface> frames;
  for (int i = 0; i < count; ++i) frames.push_back(FrameAt(strip, kStripCell * i, 0));
  return frames;
}

std::vector<int> StripFrameDurations(std::span<const int> times, int count) {
  // A negative count gives an empty list, not a huge size_t; with count 3 and times {50}, the
  // result is {50, kStripFrameMilliseconds, kStripFrameMilliseconds}, and times past count are
  // ignored.
  std::vector<int> durations(static_cast<std::size_t>(count > 0 ? count : 0),
                             kStripFrameMilliseconds);
  for (std::size_t i = 0; i < durations.size() && i < times.size(); ++i) durations[i] = times[i];
  return durations;
}

}  // namespace quorvel
