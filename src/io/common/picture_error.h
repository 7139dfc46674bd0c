#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quorvel {

// A file that is not a picture this editor reads; what() names the problem.
// Each codec throws its own kind of it.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pictures wider or taller than this are refused before anything is
// allocated, whatever their kind.
constexpr int kMaxPictureSide = 16384;

// The words for a picture over that limit, whatever its kind.
inline std::string TooLargeText(std::uint64_t width, std::uint64_t height) {
  return "The picture is too large (" + std::to_string(width) + " \u00d7 " +
         std::to_string(height) + " pixels; at most " + std::to_string(kMaxPictureSide) +
         " on a side)";
}

}  // namespace quorvel
