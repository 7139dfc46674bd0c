#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/surface.h"
#include "io/common/picture_error.h"
#include "io/common/picture_size.h"

namespace quorvel {

enum class PictureKind { Bmp, Png, Unknown };

// The kind of a file by its first bytes, never by its name.
PictureKind KindOf(std::span<const std::uint8_t> head);

// Reads a file's bytes with the codec of its kind. Throws PictureError (the
// codec's own kind of it) for a file no codec reads.
Surface DecodePicture(std::span<const std::uint8_t> bytes);

// The picture's size from a file's first bytes, or nullopt when they do not
// tell it plainly; the decoder then has the say.
std::optional<PictureSize> PeekPictureSize(std::span<const std::uint8_t> head);

// Enough of a file's start for PeekPictureSize in every kind.
constexpr std::size_t kPictureHeadBytes = 256;

// Whether a file's first bytes (kPictureHeadBytes of them, or the whole
// file) give a picture wider or taller than maxSide.
bool HeaderShowsLargerThan(std::span<const std::uint8_t> head, int maxSide);

}  // namespace quorvel
