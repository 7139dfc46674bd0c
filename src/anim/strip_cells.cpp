#include "anim/strip_cells.h"

namespace quorvel {

namespace {

// The rightmost hover offset that still lies over a frame cell: cell 8.
constexpr int kLastFrameCellX = kPlaybackCellX - kStripCell;

}  // namespace

std::optional<int> CaptureCell(int x) {
  if (x >= kPlaybackCellX) return std::nullopt;
  return x / kStripCell;
}

int NextAnimFrame(int frame, int count) { return frame + 1 >= count ? 0 : frame + 1; }

StripHover HoverAt(int x) {
  const int offset = (x / kStripCell) * kStripCell;
  return {offset, offset <= kLastFrameCellX};
}

}  // namespace quorvel
