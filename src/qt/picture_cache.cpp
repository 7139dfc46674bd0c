#include "qt/picture_cache.h"

#include <QRegion>
#include <algorithm>
#include <limits>

#include "qt/qt_convert.h"

namespace quorvel::qt {

namespace {

constexpr std::uint64_t kNeverConverted = std::numeric_limits<std::uint64_t>::max();
constexpr int kTile = Surface::kTileSide;

// Markers are drawn over what lies below them; their transparent pixels are 0
// and every other pixel opaque, so the premultiplied format holds the same
// bytes and needs no conversion when drawn.
QImage::Format FormatOf(const Image& image) {
  return image.TransparentColor ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

}  // namespace

void PictureCache::Reset(Shown& shown, const Image& image, int scale) {
  const Surface& picture = image.Picture;
  shown.scale = scale;
  shown.transparent = image.TransparentColor;
  shown.image = QImage(picture.Width() * scale, picture.Height() * scale, FormatOf(image));
  shown.image.setDevicePixelRatio(scale);
  shown.converted.assign(
      static_cast<std::size_t>(picture.TileColumns()) * static_cast<std::size_t>(picture.TileRows()),
      kNeverConverted);
}

const QImage& PictureCache::Picture(const Image& image, const QRect& needed, int scale) {
  const Surface& picture = image.Picture;
  Shown& shown = shown_[&image];
  if (shown.scale != scale || shown.transparent != image.TransparentColor ||
      shown.image.size() != QSize(picture.Width(), picture.Height()) * scale ||
      shown.image.format() != FormatOf(image)) {
    Reset(shown, image, scale);
  }
  if (needed.isEmpty()) return shown.image;
  const QRect whole(0, 0, picture.Width(), picture.Height());
  const int columns = picture.TileColumns();
  for (int ty = needed.top() / kTile; ty <= needed.bottom() / kTile; ++ty) {
    for (int tx = needed.left() / kTile; tx <= needed.right() / kTile; ++tx) {
      std::uint64_t& converted = shown.converted[static_cast<std::size_t>(ty * columns + tx)];
      if (converted != kNeverConverted && picture.TileGeneration(tx, ty) <= converted) continue;
      // A tile needed whole is converted and counts as up to date; of one
      // needed in part (a pen cell) only that part is, and the tile stays
      // behind for the next paint that reaches the rest of it.
      const QRect tile = QRect(tx * kTile, ty * kTile, kTile, kTile) & whole;
      if (!needed.contains(tile)) {
        CopyToQImage(picture, image.TransparentColor, tile & needed, shown.image, scale);
        continue;
      }
      CopyToQImage(picture, image.TransparentColor, tile, shown.image, scale);
      converted = picture.Generation();
    }
  }
  return shown.image;
}

QRegion TilesChangedSince(const Surface& surface, std::uint64_t since, const QRect& within) {
  const QRect area = within & QRect(0, 0, surface.Width(), surface.Height());
  if (surface.Generation() <= since || area.isEmpty()) return {};
  // Only the tiles that `within` reaches are looked at: a pen cell on a large
  // sheet costs one tile, not a walk over all of them.
  const int tx0 = area.left() / kTile;
  const int tx1 = area.right() / kTile + 1;
  const int ty0 = area.top() / kTile;
  const int ty1 = area.bottom() / kTile + 1;
  // A redraw changes every tile: one rectangle, without uniting rows.
  bool all = true;
  for (int ty = ty0; all && ty < ty1; ++ty) {
    for (int tx = tx0; all && tx < tx1; ++tx) all = surface.TileGeneration(tx, ty) > since;
  }
  if (all) return area;
  QRegion changed;
  for (int ty = ty0; ty < ty1; ++ty) {
    int tx = tx0;
    while (tx < tx1) {
      if (surface.TileGeneration(tx, ty) <= since) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < tx1 && surface.TileGeneration(tx, ty) > since) ++tx;
      changed += QRect(start * kTile, ty * kTile, (tx - start) * kTile, kTile) & area;
    }
  }
  return changed;
}

}  // namespace quorvel::qt
