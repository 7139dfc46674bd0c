#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/pixel_allocator.h"
#include "core/surface.h"
#include "io/common/picture_error.h"

namespace quorvel {

// A file that is not a BMP this editor reads; what() names the problem.
class BmpError : public PictureError {
 public:
  using PictureError::PictureError;
};

constexpr int kMaxBmpSide = kMaxPictureSide;

// Reads a BMP file's bytes: every information header size writers use (12,
// 16 to 64, 40, 52, 56, 108, 124), 1, 2, 4, 8, 16, 24 and 32 bits per pixel,
// uncompressed, run-length coded or in bit fields, with alpha laid over
// black. Throws BmpError.
Surface DecodeBmp(std::span<const std::uint8_t> bytes);

// The colour table of an indexed BMP (1 to 8 bits per pixel, run-length coded
// or not) in the file's order, as many entries as the file holds; nullopt for
// a BMP of other pixels. Throws BmpError as DecodeBmp does.
std::optional<std::vector<Color>> BmpColourTable(std::span<const std::uint8_t> bytes);

// A file's bytes in a buffer that is not cleared before it is written whole;
// a large one sits in huge pages (core/pixel_allocator.h).
using BmpBytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

// Writes the 24-bit, bottom-up, uncompressed file of the picture.
BmpBytes EncodeBmp24Buffer(const Surface& picture);
// The same bytes in a plain vector.
std::vector<std::uint8_t> EncodeBmp24(const Surface& picture);

// Writes an 8-bit, bottom-up, uncompressed file: `indices` holds each
// pixel's index into `palette` (at most 256 entries, every index within
// them), which becomes the file's colour table.
std::vector<std::uint8_t> EncodeBmp8(const Surface& indices, std::span<const Color> palette);

}  // namespace quorvel
