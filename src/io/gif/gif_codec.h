#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/surface.h"

namespace quorvel {

// A picture this editor cannot write as a GIF, or a failure of the writer;
// what() says which.
class GifError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture of more colours than a GIF file holds.
class GifTooManyColours : public GifError {
 public:
  using GifError::GifError;
};

// GIF counts delays in hundredths of a second; browsers play anything
// shorter than this many as if it were far slower, so none is written shorter.
constexpr int kGifShortestDelay = 2;

// A frame's time in milliseconds as a GIF delay: the nearest hundredth, at
// least kGifShortestDelay (128 ms becomes 13).
constexpr int GifDelay(int milliseconds) {
  const int hundredths = (milliseconds + 5) / 10;
  return hundredths < kGifShortestDelay ? kGifShortestDelay : hundredths;
}

struct GifSettings {
  int scale = 1;                  // every pixel becomes a scale x scale square
  bool transparentBlack = false;  // black pixels get the transparent index
  bool animated = false;          // a delay on every frame and the looping extension
  std::vector<int> durations;     // when animated: each frame's time in milliseconds
};

// Writes the frames, all of one size, as one GIF: a global table of exactly
// the colours they use, each frame whole, and, when animated, looping
// forever, each frame for its duration. More than 256 colours are refused,
// never reduced. Throws GifError, also for an animation without one duration
// for each frame.
std::vector<std::uint8_t> EncodeGif(std::span<const Surface> frames, const GifSettings& settings);

}  // namespace quorvel
