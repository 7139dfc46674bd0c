#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/surface.h"
#include "io/common/picture_error.h"
#include "io/common/picture_size.h"

namespace quorvel {

// A file that is not a PNG this editor reads; what() names the problem.
class PngError : public PictureError {
 public:
  using PictureError::PictureError;
};

// Whether the bytes start with the PNG signature.
bool IsPng(std::span<const std::uint8_t> head);

// Reads a PNG file's bytes: every colour type and bit depth, interlaced or
// not, with tRNS transparency; alpha is laid over black, 16-bit samples keep
// their high byte, and gamma and colour-space chunks are ignored. The size is
// checked before anything is allocated. Throws PngError.
Surface DecodePng(std::span<const std::uint8_t> bytes);

// The colour table of a palette PNG in the file's order, each entry laid over
// black by its tRNS opacity as DecodePng shows it; nullopt for other colour
// types. Throws PngError.
std::optional<std::vector<Color>> PngColourTable(std::span<const std::uint8_t> bytes);

// The picture's size from the header chunk at the start of a file, or
// nullopt when the bytes do not tell it plainly.
std::optional<PictureSize> PeekPngSize(std::span<const std::uint8_t> head);

// A written PNG file, in a buffer of the codec's.
class PngBytes {
 public:
  PngBytes(void* data, std::size_t size) : data_(data), size_(size) {}
  std::span<const std::uint8_t> Bytes() const {
    return {static_cast<const std::uint8_t*>(data_.get()), size_};
  }

 private:
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  std::unique_ptr<void, Free> data_;
  std::size_t size_;
};

// Writes the picture as an 8-bit RGB PNG without alpha or, with
// `transparentBlack`, as 8-bit RGBA with black pixels fully transparent and
// all others opaque. Throws PngError.
PngBytes EncodePng(const Surface& picture, bool transparentBlack = false);

// Writes an 8-bit palette PNG: `indices` holds each pixel's index into
// `palette` (at most 256 entries, every index within them). With
// `transparentFirst`, index 0 is fully transparent (a tRNS chunk). Throws PngError.
PngBytes EncodeIndexedPng(const Surface& indices, std::span<const Color> palette,
                          bool transparentFirst);

}  // namespace quorvel
