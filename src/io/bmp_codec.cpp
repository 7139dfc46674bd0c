/*
 * Converts between BMP bytes and a Surface. DecodeBmp leaves all header checks to ReadLayout, then
 * maps each stored row to its picture row and hands it to the converter for its bit depth.
 * EncodeBmp24 writes a 54-byte header, then the 24-bit rows bottom-up.
 */
#include "io/bmp_codec.h"

#include <cstddef>

#include "io/bmp_bytes.h"
#include "io/bmp_layout.h"
#include "io/bmp_rows.h"

namespace quorvel {

using bmp::StoreU16;
using bmp::StoreU32;

namespace {
constexpr std::size_t kHeadersSize = 54;
}  // namespace

Surface DecodeBmp(std::span<const std::uint8_t> bytes) {
  const bmp::Layout layout = bmp::ReadLayout(bytes);
  Surface picture(layout.width, layout.height);
  const std::uint8_t* row = bytes.data() + layout.pixelOffset;
  // ReadLayout has checked that all these rows fit after pixelOffset.
  for (int i = 0; i < layout.height; ++i, row += layout.rowBytes) {
    // Bottom-up files store the lowest row first: with height 3, file row 0 goes to picture row 2.
    Color* out = picture.Row(layout.topDown ? i : layout.height - 1 - i);
    switch (layout.bitsPerPixel) {
      case 24:
        bmp::ReadRow24(row, out, layout.width);
        break;
      case 8:
        bmp::ReadRow8(row, out, layout.width, layout.palette.data());
        break;
      case 4:
        bmp::ReadRow4(row, out, layout.width, layout.palette.data());
        break;
      // ReadLayout accepts only 1, 4, 8 and 24 bits, so this is the 1-bit case.
      default:
        bmp::ReadRow1(row, out, layout.width, layout.palette.data());
        break;
    }
  }
  return picture;
}

std::vector<std::uint8_t> EncodeBmp24(const Surface& picture) {
  const int width = picture.Width();
  const int height = picture.Height();
  // Rows are padded to 4 bytes: width 3 gives 72 bits, (72 + 31) / 32 * 4 = 12 bytes, 9 of pixels
  // and 3 of zero padding.
  const std::size_t rowBytes = (24 * static_cast<std::size_t>(width) + 31) / 32 * 4;
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
  // Value-initialised, so the row padding and the reserved fields are already zero.
  std::vector<std::uint8_t> file(kHeadersSize + pixelBytes);
  std::uint8_t* p = file.data();

  p[0] = 'B';
  p[1] = 'M';
  StoreU32(p + 2, static_cast<std::uint32_t>(file.size()));
  StoreU32(p + 10, kHeadersSize);
  StoreU32(p + 14, 40);
  StoreU32(p + 18, static_cast<std::uint32_t>(width));
  StoreU32(p + 22, static_cast<std::uint32_t>(height));
  StoreU16(p + 26, 1);
  StoreU16(p + 28, 24);
  StoreU32(p + 34, static_cast<std::uint32_t>(pixelBytes));

  // The file is bottom-up; walking the picture top-down and the file
  // backwards is measurably faster than reading the picture backwards.
  std::uint8_t* rows = p + kHeadersSize;
  for (int y = 0; y < height; ++y) {
    bmp::WriteRow24(picture.Row(y), rows + static_cast<std::size_t>(height - 1 - y) * rowBytes,
                    width);
  }
  return file;
}

}  // namespace quorvel
