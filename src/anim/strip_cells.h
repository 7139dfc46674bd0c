#pragma once

#include <optional>

namespace quorvel {

// The animation strip is a row of 32 x 32 cells: frame cells 0..8 at
// x = 0..287, then the playback cell.
constexpr int kStripCell = 32;
constexpr int kPlaybackCellX = 288;

// The frame cell a press at strip x captures into; none over the playback cell.
// The division truncates toward zero, so a captured press just left of the
// strip still lands in cell 0 and further left falls off the strip.
std::optional<int> CaptureCell(int x);

// The frame cell the tick after `frame` shows when `count` cells are played.
int NextAnimFrame(int frame, int count);

// Where the strip hover marker goes for a pointer at strip x: its offset from
// the strip's left edge, and whether it shows (never over the playback cell).
struct StripHover {
  int offset = 0;
  bool visible = false;
};
StripHover HoverAt(int x);

}  // namespace quorvel
