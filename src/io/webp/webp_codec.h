#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/surface.h"

namespace quorvel {

// A failure of the WebP writer; what() gives the library's reason.
class WebpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// libwebp's lossless effort (0 fastest .. 9 smallest). Enlarged dot art is
// long runs of few colours, which the fast levels already pack tightly.
constexpr int kWebpLosslessLevel = 1;
// libwebp's limit on either side of a picture.
constexpr int kMaxWebpSide = 16383;

struct WebpSettings {
  int scale = 1;                  // every pixel becomes a scale x scale square
  bool transparentBlack = false;  // black pixels become fully transparent
  bool animated = false;          // looping forever
  std::vector<int> durations;     // when animated: each frame's time in milliseconds
};

// Writes the frames, all of one size, losslessly as one WebP file: a still
// picture of the first frame unless animated. Throws WebpError, also for an
// animation without one duration for each frame.
std::vector<std::uint8_t> EncodeWebp(std::span<const Surface> frames, const WebpSettings& settings);

}  // namespace quorvel
