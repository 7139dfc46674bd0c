/*
 * Tells BMP from PNG by a file's first bytes and hands decoding and size peeking to that kind's
 * codec, so no codec is chosen by file name.
 */
#include "io/picture_codec.h"

#include "io/bmp/bmp_codec.h"
#include "io/bmp/bmp_layout.h"
#include "io/png/png_codec.h"

namespace quorvel {

PictureKind KindOf(std::span<const std::uint8_t> head) {
  if (IsPng(head)) return PictureKind::Png;
  // A BMP is known only by its two leading bytes 'B' 'M', checked after PNG's own signature test.
  if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M') return PictureKind::Bmp;
  return PictureKind::Unknown;
}

Surface DecodePicture(std::span<const std::uint8_t> bytes) {
  switch (KindOf(bytes)) {
    case PictureKind::Png:
      return DecodePng(bytes);
    case PictureKind::Bmp:
      return DecodeBmp(bytes);
    default:
      throw PictureError("Not a BMP or PNG file: unknown signature");
  }
}

std::optional<PictureSize> PeekPictureSize(std::span<const std::uint8_t> head) {
  switch (KindOf(head)) {
    case PictureKind::Png:
      return PeekPngSize(head);
    case PictureKind::Bmp:
      return bmp::PeekSize(head);
    default:
      return std::nullopt;
  }
}

bool HeaderShowsLargerThan(std::span<const std::uint8_t> head, int maxSide) {
  const std::optional<PictureSize> size = PeekPictureSize(head);
  // A head whose size cannot be peeked counts as not larger, which leaves the limit to the
  // decoder.
  return size && (size->width > maxSide || size->height > maxSide);
}

}  // namespace quorvel
