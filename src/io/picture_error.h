#pragma once

#include <stdexcept>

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

}  // namespace quorvel
