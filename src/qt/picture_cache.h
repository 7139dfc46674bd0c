#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"

namespace quorvel::qt {

// The pictures of the image areas as the canvas draws them, at a whole number
// of device pixels a pixel. A picture is converted tile by tile
// (Surface::kTileSide), and a tile again only once its surface has written
// into it since, so a paint costs the drawing of what changed alone; a paint
// of part of a tile converts that part alone.
class PictureCache {
 public:
  // The image area's picture at `scale`, up to date at least within `needed`
  // (picture coordinates, already inside the picture). Its device pixel
  // ratio is `scale`.
  const QImage& Picture(const Image& image, const QRect& needed, int scale);

 private:
  struct Shown {
    int scale = 0;
    std::optional<Color> transparent;
    QImage image;
    // By tile: the surface's generation when the tile was converted last.
    std::vector<std::uint64_t> converted;
  };
  static void Reset(Shown& shown, const Image& image, int scale);

  std::unordered_map<const Image*, Shown> shown_;
};

// The tiles of the surface written since its generation `since`, within
// `within` (its own coordinates), as a region: one rectangle per run of tiles
// in a row, cut to `within`.
QRegion TilesChangedSince(const Surface& surface, std::uint64_t since, const QRect& within);

}  // namespace quorvel::qt
