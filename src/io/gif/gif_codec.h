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

// GIF counts delays in hundredths of a second: 13 comes nearest the strip's
// 128 ms a frame.
constexpr int kGifFrameDelay = 13;

struct GifSettings {
  int scale = 1;                  // every pixel becomes a scale x scale square
  bool transparentBlack = false;  // black pixels get the transparent index
  bool animated = false;          // a delay on every frame and the looping extension
};

// Writes the frames, all of one size, as one GIF: a global table of exactly
// the colours they use, each frame whole, and, when animated, looping
// forever. More than 256 colours are refused, never reduced. Throws GifError.
std::vector<std::uint8_t> EncodeGif(std::span<const Surface> frames, const GifSettings& settings);

}  // namespace quorvel
