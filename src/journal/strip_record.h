#pragma once

// The Strip record's payload: the animation strip as it stands, its nine
// frame cells, how many of them play and the time each shows. The strip is
// no part of the document and no undo step; the journal keeps its latest
// state so that work taken over after a crash brings it back too.

#include <optional>
#include <span>

#include "core/frame_durations.h"
#include "core/surface.h"
#include "journal/step_payload.h"

namespace quorvel {

inline constexpr int kStripRecordCell = 32;  // a frame cell's side

struct StripState {
  Surface frames{kStripRecordCell * kStripFrames, kStripRecordCell};  // cells side by side
  int count = 2;                                                         // frames played, 2 .. 9
  FrameDurations durations = DefaultFrameDurations();

  bool operator==(const StripState&) const = default;
};

// The count and the nine times, four bytes each in the machine's order, then
// the frames' pixels row by row, three bytes a pixel, blue first.
Bytes EncodeStrip(const StripState& strip);

// None unless the payload is exactly one strip of counts and times in range.
std::optional<StripState> DecodeStrip(std::span<const unsigned char> payload);

}  // namespace quorvel
