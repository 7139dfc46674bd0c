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

std::vector<int> StripFrameDurations(int count) {
  return std::vector<int>(static_cast<std::size_t>(count > 0 ? count : 0), kStripFrameMilliseconds);
}

}  // namespace quorvel
