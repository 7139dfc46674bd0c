#pragma once

#include <cstdint>
#include <optional>

#include "io/bmp/bmp_layout.h"

// The information header of a BMP file, in each of the sizes writers use, and
// the table of pixel encodings this reader knows.
namespace quorvel::bmp {

constexpr std::uint64_t kFileHeaderSize = 14;

// Compression field values.
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kJpeg = 4;
constexpr std::uint32_t kPng = 5;
constexpr std::uint32_t kAlphaBitFields = 6;

// The fields this reader uses, widened so that no check can overflow.
struct InfoHeader {
  std::uint32_t size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t compression = kUncompressed;
  std::uint64_t colourCount = 0;
  std::uint64_t colourEntrySize = 4;
  // The channel masks, when the header itself holds them.
  std::optional<Masks> masks;
};

// Reads the information header at `h`, whose first four bytes give its size;
// `available` bytes are there. Throws BmpError for a size no writer uses and
// for a header cut short.
InfoHeader ReadInfoHeader(const std::uint8_t* h, std::uint64_t available);

// The pixel format of a depth and compression, or nullopt for a pair no
// writer makes.
std::optional<PixelFormat> FormatOf(std::uint32_t bitsPerPixel, std::uint32_t compression);

}  // namespace quorvel::bmp
