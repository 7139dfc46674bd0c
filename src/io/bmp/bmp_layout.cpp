#include "io/bmp/bmp_layout.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/byte_order.h"
#include "io/bmp/bmp_codec.h"
#include "io/bmp/bmp_header.h"

namespace quorvel::bmp {

namespace {

[[noreturn]] void Fail(const std::string& message) { throw BmpError(message); }

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

bool IsValidDepth(std::uint32_t bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
         bits == 32;
}

std::string CompressionName(std::uint32_t compression) {
  std::string name = std::to_string(compression & 0xFF);
  if (compression == kJpeg) name += " (a JPEG picture inside)";
  if (compression == kPng) name += " (a PNG picture inside)";
  if (compression > 0xFF) name += " (OS/2)";
  return name;
}

PixelFormat CheckedFormat(const InfoHeader& info) {
  if (!IsValidDepth(info.bitsPerPixel)) {
    Fail("Unsupported BMP bit depth " + std::to_string(info.bitsPerPixel));
  }
  const std::optional<PixelFormat> format = FormatOf(info.bitsPerPixel, info.compression);
  if (!format) {
    Fail("Unsupported BMP compression " + CompressionName(info.compression) + " at " +
         std::to_string(info.bitsPerPixel) + " bits per pixel");
  }
  return *format;
}

// A mask is one run of set bits inside the pixel, or zero for a channel the
// file does not have.
void CheckMask(std::uint32_t mask, std::uint32_t bitsPerPixel) {
  const bool outside = bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0;
  const std::uint32_t low = mask & (~mask + 1);
  const bool oneRun = ((mask + low) & mask) == 0;
  if (outside || !oneRun) {
    Fail("BMP bit field mask " + Hex(mask) + " is not one run of bits within the pixel");
  }
}

struct MaskSource {
  Masks masks;
  std::uint64_t wordsAfterHeader = 0;  // masks stored after a 40-byte header
};

// Plain pixels have fixed channels; only an alpha mask in a long header
// changes them. Bit fields take their masks from the header or, after a
// 40-byte one, from the three or four words that follow it.
MaskSource MasksOf(const InfoHeader& info, const std::uint8_t* afterHeader,
                   std::uint64_t available) {
  MaskSource source;
  if (info.compression == kUncompressed) {
    source.masks = info.bitsPerPixel == 16 ? Masks{0x7C00, 0x03E0, 0x001F, 0}
                                           : Masks{0xFF0000, 0x00FF00, 0x0000FF, 0};
    if (info.masks) source.masks.alpha = info.masks->alpha;
  } else if (info.masks) {
    source.masks = *info.masks;
  } else {
    source.wordsAfterHeader = info.compression == kAlphaBitFields ? 4 : 3;
    if (available < 4 * source.wordsAfterHeader) Fail("BMP file is shorter than its headers");
    source.masks = {LoadU32(afterHeader), LoadU32(afterHeader + 4), LoadU32(afterHeader + 8),
                    source.wordsAfterHeader == 4 ? LoadU32(afterHeader + 12) : 0};
  }
  for (std::uint32_t mask : {source.masks.red, source.masks.green, source.masks.blue,
                             source.masks.alpha}) {
    CheckMask(mask, info.bitsPerPixel);
  }
  return source;
}

bool IsRunLength(PixelFormat format) {
  return format == PixelFormat::Rle8 || format == PixelFormat::Rle4;
}

// Whether the pixel data fits between `offset` and the end of the file. The
// last row's padding may be missing; run-length data is checked as it is read.
struct RowsFit {
  std::uint64_t fileSize;
  std::uint64_t rowBytes;
  std::uint64_t lastRowBytes;
  std::uint64_t height;
  bool runLength;

  bool operator()(std::uint64_t offset) const {
    if (offset >= fileSize) return false;
    if (runLength) return true;
    return rowBytes * (height - 1) + lastRowBytes <= fileSize - offset;
  }
};

// Writers disagree about the offset field. It is used when it points past the
// colour table into the file; otherwise the rows are taken to follow the
// table, and only when they do not fit there is an offset inside the table
// trusted (a table declared longer than the writer wrote).
std::uint64_t PixelOffset(std::uint64_t field, std::uint64_t tableOffset, std::uint64_t tableEnd,
                          const RowsFit& fits) {
  if (field >= tableEnd && field < fits.fileSize) {
    if (!fits(field)) Fail("BMP pixel rows run past the end of the file");
    return field;
  }
  if (tableEnd < fits.fileSize && fits(tableEnd)) return tableEnd;
  if (field >= tableOffset && field < tableEnd && fits(field)) return field;
  if (tableEnd > fits.fileSize) Fail("BMP colour table runs past the end of the file");
  Fail("BMP pixel rows run past the end of the file");
}

}  // namespace

Layout ReadLayout(std::span<const std::uint8_t> bytes) {
  const std::uint64_t fileSize = bytes.size();
  const std::uint8_t* data = bytes.data();

  if (fileSize < 2 || data[0] != 'B' || data[1] != 'M') Fail("Not a BMP file: bad signature");
  if (fileSize < kFileHeaderSize) Fail("BMP file is shorter than its headers");
  const InfoHeader info = ReadInfoHeader(data + kFileHeaderSize, fileSize - kFileHeaderSize);

  if (info.width <= 0) Fail("BMP width " + std::to_string(info.width) + " is not positive");
  if (info.height == 0) Fail("BMP height is zero");
  const bool topDown = info.height < 0;
  const std::int64_t height = topDown ? -info.height : info.height;
  if (info.width > kMaxBmpSide || height > kMaxBmpSide) {
    Fail(TooLargeText(static_cast<std::uint64_t>(info.width), static_cast<std::uint64_t>(height)));
  }
  const PixelFormat format = CheckedFormat(info);
  const std::uint32_t bpp = info.bitsPerPixel;

  const std::uint64_t headerEnd = kFileHeaderSize + info.size;
  MaskSource masks;
  if (format == PixelFormat::BitFields) masks = MasksOf(info, data + headerEnd, fileSize - headerEnd);

  std::uint64_t colourCount = info.colourCount;
  if (colourCount == 0) colourCount = bpp <= 8 ? 1u << bpp : 0;
  const std::uint64_t tableOffset = headerEnd + 4 * masks.wordsAfterHeader;
  const std::uint64_t tableEnd = tableOffset + colourCount * info.colourEntrySize;

  const std::uint64_t rowBytes = (bpp * static_cast<std::uint64_t>(info.width) + 31) / 32 * 4;
  const RowsFit fits{fileSize, rowBytes, (bpp * static_cast<std::uint64_t>(info.width) + 7) / 8,
                     static_cast<std::uint64_t>(height), IsRunLength(format)};
  const std::uint64_t pixelOffset = PixelOffset(LoadU32(data + 10), tableOffset, tableEnd, fits);

  Layout layout;
  layout.width = static_cast<int>(info.width);
  layout.height = static_cast<int>(height);
  layout.topDown = topDown;
  layout.bitsPerPixel = static_cast<int>(bpp);
  layout.format = format;
  layout.masks = masks.masks;
  layout.pixelOffset = static_cast<std::size_t>(pixelOffset);
  layout.rowBytes = static_cast<std::size_t>(rowBytes);
  const std::uint64_t entries = std::min<std::uint64_t>(
      256, (std::min(pixelOffset, tableEnd) - tableOffset) / info.colourEntrySize);
  for (std::uint64_t i = 0; i < entries; ++i) {
    const std::uint8_t* entry = data + tableOffset + i * info.colourEntrySize;
    layout.palette[i] = Rgb(entry[2], entry[1], entry[0]);
  }
  layout.paletteEntries = static_cast<int>(entries);
  return layout;
}

std::optional<PictureSize> PeekSize(std::span<const std::uint8_t> head) {
  if (head.size() < kFileHeaderSize || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  InfoHeader info;
  try {
    info = ReadInfoHeader(head.data() + kFileHeaderSize, head.size() - kFileHeaderSize);
  } catch (const BmpError&) {
    return std::nullopt;
  }
  const std::int64_t height = info.height < 0 ? -info.height : info.height;
  if (info.width <= 0 || height <= 0 || info.width > kMaxBmpSide || height > kMaxBmpSide) {
    return std::nullopt;
  }
  return PictureSize{static_cast<int>(info.width), static_cast<int>(height)};
}

}  // namespace quorvel::bmp
