#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "io/common/animation_frames.h"

namespace quorvel {

// The most pixels of an animation's canvas the WebP reader takes: libwebp
// keeps two pictures of the whole canvas while it plays the frames.
constexpr std::int64_t kMaxWebpCanvasPixels = std::int64_t{1} << 24;

// Reads the first `most` frames of a WebP file, animated or still, as
// libwebp's own player shows them (each frame blended over, or put in place
// of, those before it, and cleared afterwards when it asks), keeping the
// side x side square at the top-left with the transparent parts over black.
// Throws PictureError for a damaged file, one cut short included, and for a
// canvas over kMaxWebpCanvasPixels.
AnimationFrames DecodeWebpAnimation(std::span<const std::uint8_t> bytes, int side,
                                    std::size_t most);

}  // namespace quorvel
