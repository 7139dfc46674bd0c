#include "io/bmp/bmp_header.h"

#include <string>

#include "core/byte_order.h"
#include "io/bmp/bmp_codec.h"

namespace quorvel::bmp {

namespace {

// OS/2's long header gives compressions 3 and 4 meanings of its own (Huffman
// coding and 24-bit run lengths), which this reader does not have; they are
// moved out of the way of the Windows values.
constexpr std::uint32_t kOs2Compression = 0x100;

struct Encoding {
  std::uint32_t bitsPerPixel;
  std::uint32_t compression;
  PixelFormat format;
};

// Every depth and compression this reader takes, and how it reads them.
constexpr Encoding kEncodings[] = {
    {1, kUncompressed, PixelFormat::Indexed},    {2, kUncompressed, PixelFormat::Indexed},
    {4, kUncompressed, PixelFormat::Indexed},    {8, kUncompressed, PixelFormat::Indexed},
    {16, kUncompressed, PixelFormat::BitFields}, {24, kUncompressed, PixelFormat::Rgb24},
    {32, kUncompressed, PixelFormat::BitFields}, {8, kRle8, PixelFormat::Rle8},
    {4, kRle4, PixelFormat::Rle4},               {16, kBitFields, PixelFormat::BitFields},
    {32, kBitFields, PixelFormat::BitFields},    {16, kAlphaBitFields, PixelFormat::BitFields},
    {32, kAlphaBitFields, PixelFormat::BitFields},
};

enum class Family { Core, Windows, Os2 };

std::optional<Family> FamilyOf(std::uint32_t size) {
  switch (size) {
    case 12:
      return Family::Core;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
      return Family::Windows;
    default:
      // The long OS/2 header may stop after any of its fields.
      if (size >= 16 && size <= 64) return Family::Os2;
      return std::nullopt;
  }
}

// A field the header may be too short to hold reads as zero.
std::uint32_t Field32(const std::uint8_t* h, std::uint32_t size, std::uint32_t offset) {
  return offset + 4 <= size ? LoadU32(h + offset) : 0;
}

[[noreturn]] void Fail(const std::string& message) { throw BmpError(message); }

}  // namespace

InfoHeader ReadInfoHeader(const std::uint8_t* h, std::uint64_t available) {
  if (available < 4) Fail("BMP file is shorter than its headers");
  InfoHeader info;
  info.size = LoadU32(h);
  const std::optional<Family> family = FamilyOf(info.size);
  if (!family) Fail("Unsupported BMP header size " + std::to_string(info.size));
  if (available < info.size) Fail("BMP file is shorter than its headers");

  if (*family == Family::Core) {
    info.width = LoadU16(h + 4);
    info.height = LoadU16(h + 6);
    info.bitsPerPixel = LoadU16(h + 10);
    info.colourEntrySize = 3;
    return info;
  }
  info.width = LoadI32(h + 4);
  info.height = LoadI32(h + 8);
  info.bitsPerPixel = LoadU16(h + 14);
  info.compression = Field32(h, info.size, 16);
  info.colourCount = Field32(h, info.size, 32);
  if (*family == Family::Os2 && (info.compression == 3 || info.compression == 4)) {
    info.compression += kOs2Compression;
  }
  if (*family == Family::Windows && info.size >= 52) {
    info.masks = Masks{LoadU32(h + 40), LoadU32(h + 44), LoadU32(h + 48),
                       Field32(h, info.size, 52)};
  }
  return info;
}

std::optional<PixelFormat> FormatOf(std::uint32_t bitsPerPixel, std::uint32_t compression) {
  for (const Encoding& e : kEncodings) {
    if (e.bitsPerPixel == bitsPerPixel && e.compression == compression) return e.format;
  }
  return std::nullopt;
}

}  // namespace quorvel::bmp
