// Any input must either be refused with PictureError or give at most the
// frames asked for, each of the size asked for, with a time for each and a
// count of all of them no smaller.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "io/common/picture_error.h"
#include "io/gif/gif_reader.h"
#include "io/webp/webp_reader.h"

namespace {

constexpr int kSide = 32;
constexpr std::size_t kMost = 9;

void Check(const quorvel::AnimationFrames& animation) {
  bool sound = !animation.frames.empty() && animation.frames.size() <= kMost &&
               animation.durations.size() == animation.frames.size() &&
               animation.total >= animation.frames.size();
  for (const quorvel::Surface& frame : animation.frames) {
    sound = sound && frame.Width() == kSide && frame.Height() == kSide;
  }
  if (sound) return;
  std::fprintf(stderr, "%zu frames, %zu times, %zu in all\n", animation.frames.size(),
               animation.durations.size(), animation.total);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto decode : {quorvel::DecodeGifAnimation, quorvel::DecodeWebpAnimation}) {
    try {
      Check(decode({data, size}, kSide, kMost));
    } catch (const quorvel::PictureError&) {
    }
  }
  return 0;
}
