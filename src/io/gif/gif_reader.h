#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "io/common/animation_frames.h"

namespace quorvel {

// Reads the first `most` frames of a GIF file (one frame or more) as a viewer
// plays it: each frame drawn over those before it with its transparent index
// left out, and put away afterwards as its disposal asks (left in place,
// cleared to transparent, or the picture before it brought back). Only the
// side x side square at the top-left is kept; the frames after `most` are
// counted without being decoded. Throws PictureError for a damaged file, one
// cut short included, and for a screen or frame over kMaxPictureSide.
AnimationFrames DecodeGifAnimation(std::span<const std::uint8_t> bytes, int side,
                                   std::size_t most);

}  // namespace quorvel
