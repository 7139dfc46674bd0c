#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/surface.h"

namespace quorvel {

// A file that is not a BMP this editor reads; what() names the problem.
class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pictures wider or taller than this are refused before anything is allocated.
constexpr int kMaxBmpSide = 16384;

// Reads a BMP file's bytes: 1, 4, 8 or 24 bits per pixel, uncompressed, with
// the 40-byte or the 12-byte information header. Throws BmpError.
Surface DecodeBmp(std::span<const std::uint8_t> bytes);

// Writes the 24-bit, bottom-up, uncompressed file of the picture.
std::vector<std::uint8_t> EncodeBmp24(const Surface& picture);

}  // namespace quorvel
