/*
 * Decodes BMP files into surfaces and writes 24-bit and 8-bit uncompressed BMP files. DecodeBmp
 * takes the layout that ReadLayout finds. For run-length data it runs the run-length reader over a
 * black-filled picture. For other formats it hands each stored row to the row reader for the pixel
 * format, flipping bottom-up files as it goes. Both encoders use WriteHeaders for the 14-byte file
 * header and the 40-byte information header, and write the rows bottom-up, padding each row to a
 * multiple of four bytes.
 */
#include "io/bmp/bmp_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/byte_order.h"
#include "core/rows24.h"
#include "io/bmp/bmp_bitfield_rows.h"
#include "io/bmp/bmp_indexed_rows.h"
#include "io/bmp/bmp_layout.h"
#include "io/bmp/bmp_run_length.h"

namespace quorvel {

namespace {
// The 14-byte file header plus the 40-byte information header; the colour table and then the rows
// follow at this offset.
constexpr std::size_t kHeadersSize = 54;
}  // namespace

Surface DecodeBmp(std::span<const std::uint8_t> bytes) {
  const bmp::Layout layout = bmp::ReadLayout(bytes);
  if (layout.format == bmp::PixelFormat::Rle8 || layout.format == bmp::PixelFormat::Rle4) {
    // Codes may skip pixels, which must then be black.
    Surface picture(layout.width, layout.height);
    bmp::ReadRunLength(bytes, layout, picture);
    return picture;
  }
  // Every row below is written whole, so the picture is not filled first.
  Surface picture(layout.width, layout.height, Surface::Unfilled{});
  Color* const pixels = picture.Pixels();
  // The generic lambda takes any reader with Read(in, out, width), so each format gets its own
  // loop with its own reader type.
  const auto readRows = [&](const auto& rowReader) {
    const std::uint8_t* row = bytes.data() + layout.pixelOffset;
    for (int i = 0; i < layout.height; ++i, row += layout.rowBytes) {
      // A bottom-up file stores the last picture row first: with height 3, stored row 0 goes to y
      // = 2.
      const int y = layout.topDown ? i : layout.height - 1 - i;
      rowReader.Read(row, pixels + static_cast<std::size_t>(y) * layout.width, layout.width);
    }
  };
  switch (layout.format) {
    case bmp::PixelFormat::Rgb24:
      readRows(Rows24{});
      break;
    case bmp::PixelFormat::BitFields:
      readRows(bmp::BitFieldRows(layout.bitsPerPixel, layout.masks));
      break;
    // FormatOf's table yields only Indexed here, because the run-length formats returned above.
    default:
      readRows(bmp::IndexedRows(layout.bitsPerPixel, layout.palette));
  }
  return picture;
}

std::optional<std::vector<Color>> BmpColourTable(std::span<const std::uint8_t> bytes) {
  const bmp::Layout layout = bmp::ReadLayout(bytes);
  if (layout.format != bmp::PixelFormat::Indexed && layout.format != bmp::PixelFormat::Rle8 &&
      layout.format != bmp::PixelFormat::Rle4) {
    return std::nullopt;
  }
  // paletteEntries is at most 256 and counts only the entries that lie before the pixel rows, so a
  // table cut short gives a shorter vector.
  return std::vector<Color>(layout.palette.begin(), layout.palette.begin() + layout.paletteEntries);
}

namespace {

std::size_t RowBytes(int bits, int width) {
  // Rows are padded to whole 32-bit words: at 24 bits and width 5 that is 120 bits, (120 + 31) /
  // 32 = 4 words, or 16 bytes.
  return (static_cast<std::size_t>(bits) * static_cast<std::size_t>(width) + 31) / 32 * 4;
}
std::size_t RowBytes24(int width) { return RowBytes(24, width); }

std::size_t FileSize24(const Surface& picture) {
  return kHeadersSize + RowBytes24(picture.Width()) * static_cast<std::size_t>(picture.Height());
}

// The file and information headers of a picture of `bits` a pixel whose
// colour table of `colours` entries comes right after them.
void WriteHeaders(const Surface& picture, int bits, std::size_t colours, std::uint8_t* p) {
  const std::size_t pixelBytes =
      RowBytes(bits, picture.Width()) * static_cast<std::size_t>(picture.Height());
  // Each table entry takes four bytes, so 256 colours put the rows at 54 + 1024 = 1078.
  const std::size_t pixelOffset = kHeadersSize + 4 * colours;
  // Zeroing first leaves the reserved fields, the compression field (0, uncompressed) and the
  // resolutions at zero.
  std::memset(p, 0, kHeadersSize);
  p[0] = 'B';
  p[1] = 'M';
  StoreU32(p + 2, static_cast<std::uint32_t>(pixelOffset + pixelBytes));
  StoreU32(p + 10, static_cast<std::uint32_t>(pixelOffset));
  StoreU32(p + 14, 40);
  StoreU32(p + 18, static_cast<std::uint32_t>(picture.Width()));
  // A positive height marks the rows as bottom-up, the order the encoders write them in.
  StoreU32(p + 22, static_cast<std::uint32_t>(picture.Height()));
  StoreU16(p + 26, 1);
  StoreU16(p + 28, static_cast<std::uint16_t>(bits));
  StoreU32(p + 34, static_cast<std::uint32_t>(pixelBytes));
  StoreU32(p + 46, static_cast<std::uint32_t>(colours));
}

// Writes every byte of the file, padding and reserved fields included, so
// the buffer need not be cleared first.
void Encode24(const Surface& picture, std::uint8_t* p) {
  const int width = picture.Width();
  const int height = picture.Height();
  const std::size_t rowBytes = RowBytes24(width);
  WriteHeaders(picture, 24, 0, p);

  // The file is bottom-up; walking the picture top-down and the file
  // backwards is measurably faster than reading the picture backwards.
  const std::size_t padding = rowBytes - 3 * static_cast<std::size_t>(width);
  std::uint8_t* rows = p + kHeadersSize;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rows + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    WriteRow24(picture.Row(y), row, width);
    std::memset(row + rowBytes - padding, 0, padding);
  }
}

}  // namespace

BmpBytes EncodeBmp24Buffer(const Surface& picture) {
  BmpBytes file;
  file.resize(FileSize24(picture));
  Encode24(picture, file.data());
  return file;
}

std::vector<std::uint8_t> EncodeBmp24(const Surface& picture) {
  std::vector<std::uint8_t> file(FileSize24(picture));
  Encode24(picture, file.data());
  return file;
}

std::vector<std::uint8_t> EncodeBmp8(const Surface& indices, std::span<const Color> palette) {
  // Palette entries past 256 are dropped, because an 8-bit index cannot reach them.
  const std::size_t colours = std::min<std::size_t>(palette.size(), 256);
  const std::size_t rowBytes = RowBytes(8, indices.Width());
  const std::size_t tableAt = kHeadersSize;
  const std::size_t rowsAt = tableAt + 4 * colours;
  // The vector starts zeroed, so the row padding that the loop below never touches stays zero.
  std::vector<std::uint8_t> file(rowsAt + rowBytes * static_cast<std::size_t>(indices.Height()));
  WriteHeaders(indices, 8, colours, file.data());
  for (std::size_t i = 0; i < colours; ++i) StoreU32(file.data() + tableAt + 4 * i, palette[i]);
  for (int y = 0; y < indices.Height(); ++y) {
    std::uint8_t* row =
        file.data() + rowsAt + static_cast<std::size_t>(indices.Height() - 1 - y) * rowBytes;
    const Color* in = indices.Row(y);
    // Each pixel value is narrowed to its low byte, which is the palette index.
    for (int x = 0; x < indices.Width(); ++x) row[x] = static_cast<std::uint8_t>(in[x]);
  }
  return file;
}

}  // namespace quorvel
