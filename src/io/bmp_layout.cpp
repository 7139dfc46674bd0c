/*
 * Parses and checks a BMP's file header, information header and colour table, refusing with
 * BmpError anything the row converters cannot handle. ReadInfoHeader widens the fields of either
 * header kind into one InfoHeader, so the checks on size, depth, compression, table and row extent
 * run once for both and cannot overflow.
 */
#include "io/bmp_layout.h"

#include <string>

#include "io/bmp_bytes.h"
#include "io/bmp_codec.h"

namespace quorvel::bmp {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kWindowsHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;

// The fields this reader uses, widened so that no check can overflow.
struct InfoHeader {
  std::int64_t width;
  std::int64_t height;
  std::uint32_t bitsPerPixel;
  std::uint32_t compression;
  std::uint64_t colourCount;
  std::uint64_t colourEntrySize;
};

InfoHeader ReadInfoHeader(const std::uint8_t* h, std::uint32_t size) {
  if (size == kCoreHeaderSize) {
    // The 12-byte core header has unsigned 16-bit sizes, so its pictures are never top-down. It
    // has no compression or colour count fields and uses 3-byte table entries, where the 40-byte
    // header uses 4.
    return {LoadU16(h + 4), LoadU16(h + 6), LoadU16(h + 10), 0, 0, 3};
  }
  return {LoadI32(h + 4), LoadI32(h + 8), LoadU16(h + 14), LoadU32(h + 16), LoadU32(h + 32), 4};
}

[[noreturn]] void Fail(const std::string& message) { throw BmpError(message); }

}  // namespace

Layout ReadLayout(std::span<const std::uint8_t> bytes) {
  const std::uint64_t fileSize = bytes.size();
  const std::uint8_t* data = bytes.data();

  if (fileSize < 2 || data[0] != 'B' || data[1] != 'M') Fail("Not a BMP file: bad signature");
  // Reading the header size needs the 14-byte file header plus 4 bytes.
  if (fileSize < kFileHeaderSize + 4) Fail("BMP file is shorter than its headers");
  const std::uint32_t headerSize = LoadU32(data + kFileHeaderSize);
  if (headerSize != kWindowsHeaderSize && headerSize != kCoreHeaderSize) {
    Fail("Unsupported BMP header size " + std::to_string(headerSize));
  }
  if (fileSize < kFileHeaderSize + headerSize) Fail("BMP file is shorter than its headers");

  InfoHeader info = ReadInfoHeader(data + kFileHeaderSize, headerSize);
  if (info.width <= 0) Fail("BMP width " + std::to_string(info.width) + " is not positive");
  if (info.height == 0) Fail("BMP height is zero");
  const bool topDown = info.height < 0;
  // The negation is done in 64 bits, so even the most negative 32-bit height has a positive
  // counterpart.
  const std::int64_t height = topDown ? -info.height : info.height;
  if (info.width > kMaxBmpSide || height > kMaxBmpSide) {
    Fail("BMP picture of " + std::to_string(info.width) + " x " + std::to_string(height) +
         " pixels is too large; the limit is " + std::to_string(kMaxBmpSide) + " a side");
  }
  const std::uint32_t bpp = info.bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) {
    Fail("Unsupported BMP bit depth " + std::to_string(bpp));
  }
  if (info.compression != 0) {
    Fail("Unsupported BMP compression " + std::to_string(info.compression));
  }
  if (info.colourCount > 256) {
    Fail("BMP colour table of " + std::to_string(info.colourCount) + " entries is larger than 256");
  }
  // A zero count means a full table for the depth, e.g. 256 entries for 8 bits. 24-bit files then
  // have none.
  if (info.colourCount == 0 && bpp != 24) info.colourCount = std::uint64_t{1} << bpp;

  const std::uint64_t tableOffset = kFileHeaderSize + headerSize;
  // With the 40-byte header and 256 entries, the table spans bytes 54 to 1078.
  const std::uint64_t tableEnd = tableOffset + info.colourCount * info.colourEntrySize;
  if (tableEnd > fileSize) Fail("BMP colour table runs past the end of the file");

  // Writers disagree about this field; fall back to the rows right after the
  // table when it points somewhere no pixel data can be.
  std::uint64_t pixelOffset = LoadU32(data + 10);
  // Because tableEnd never exceeds fileSize, the subtraction below cannot wrap.
  if (pixelOffset < tableEnd || pixelOffset >= fileSize) pixelOffset = tableEnd;

  // At most 49152 bytes a row (24 bits, 16384 wide), so the product with height fits easily.
  const std::uint64_t rowBytes = (bpp * static_cast<std::uint64_t>(info.width) + 31) / 32 * 4;
  if (rowBytes * static_cast<std::uint64_t>(height) > fileSize - pixelOffset) {
    Fail("BMP pixel rows run past the end of the file");
  }

  Layout layout;
  layout.width = static_cast<int>(info.width);
  layout.height = static_cast<int>(height);
  layout.topDown = topDown;
  layout.bitsPerPixel = static_cast<int>(bpp);
  layout.pixelOffset = static_cast<std::size_t>(pixelOffset);
  layout.rowBytes = static_cast<std::size_t>(rowBytes);
  for (std::uint64_t i = 0; i < info.colourCount; ++i) {
    const std::uint8_t* entry = data + tableOffset + i * info.colourEntrySize;
    // Entries are stored blue, green, red. The fourth byte of a 4-byte entry is skipped, and
    // indices past colourCount stay black.
    layout.palette[i] = Rgb(entry[2], entry[1], entry[0]);
  }
  return layout;
}

}  // namespace quorvel::bmp
