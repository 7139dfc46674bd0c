#pragma once

#include <cstddef>
#include <vector>

#include "core/surface.h"

namespace quorvel {

// The first frames of an animation file as a viewer shows them in turn, each
// cut to the square at the animation's top-left that the reader was asked
// for; what is transparent there is black, the colour of an empty cell.
struct AnimationFrames {
  std::vector<Surface> frames;
  std::vector<int> durations;  // how long each shows, in milliseconds; 0 when the file says nothing
  std::size_t total = 0;       // frames in the file, whether read or not
};

}  // namespace quorvel
