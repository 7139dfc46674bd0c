#include "platform/qt/picture_cache.h"

#include "platform/qt/qt_convert.h"

namespace quorvel::qt {

const QImage& PictureCache::Picture(const Image& image, const QRect& needed) {
  const Surface& picture = image.Picture;
  const QSize size(picture.Width(), picture.Height());
  // Markers are drawn over what lies below them; their transparent pixels
  // are 0 and every other pixel opaque, so the premultiplied format holds
  // the same bytes and needs no conversion when drawn.
  const QImage::Format format =
      image.TransparentColor ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const auto [entry, added] = shown_.try_emplace(&image);
  Shown& shown = entry->second;
  if (added || shown.generation != picture.Generation() ||
      shown.transparent != image.TransparentColor || shown.image.size() != size ||
      shown.image.format() != format) {
    if (shown.image.size() != size || shown.image.format() != format) {
      shown.image = QImage(size, format);
    }
    shown.generation = picture.Generation();
    shown.transparent = image.TransparentColor;
    shown.valid = QRect();
  }
  if (!needed.isEmpty() && !shown.valid.contains(needed)) {
    const QRect part = shown.valid | needed;
    CopyToQImage(picture, image.TransparentColor, part, shown.image);
    shown.valid = part;
  }
  return shown.image;
}

}  // namespace quorvel::qt
