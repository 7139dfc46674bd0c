#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "io/common/animation_frames.h"

namespace quorvel {

// Whether a file's first bytes are those of a GIF or a WebP file.
bool IsAnimationKind(std::span<const std::uint8_t> head);

// Whether the regular file at `path` is a GIF or a WebP file by its first
// bytes; false for anything that cannot be read.
bool IsAnimationFile(const std::string& path);

// The first `most` frames of the GIF or WebP file at `path` (animated or
// still), side x side at its top-left (io/common/animation_frames.h).
// Throws PictureError naming the file when it is neither kind or damaged,
// std::runtime_error when it cannot be read.
AnimationFrames LoadAnimationFile(const std::string& path, int side, std::size_t most);

}  // namespace quorvel
