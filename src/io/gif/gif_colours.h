#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/surface.h"

namespace quorvel::gif {

constexpr int kMaxColours = 256;

// Frames as indices into one table of the colours they use, in the order
// they first occur.
struct IndexedFrames {
  std::vector<Color> colours;
  std::vector<std::vector<std::uint8_t>> frames;  // width x height indices each, top row first

  // The index of `colour`, if any pixel has it.
  std::optional<int> IndexOf(Color colour) const;
};

// Throws GifError when the frames hold more than kMaxColours colours.
IndexedFrames IndexFrames(std::span<const Surface> frames);

}  // namespace quorvel::gif
