#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/controls.h"

namespace quorvel::qt {

// The pictures of the image areas as the canvas draws them. Each is converted
// again only where it is to be drawn and only once its surface has changed
// since (Surface::Generation), so a paint costs the drawing alone.
class PictureCache {
 public:
  // The image area's picture, converted at least within `needed` (picture
  // coordinates, already inside the picture).
  const QImage& Picture(const Image& image, const QRect& needed);

 private:
  struct Shown {
    std::uint64_t generation = 0;
    std::optional<Color> transparent;
    QImage image;
    QRect valid;  // the part converted from this generation
  };

  std::unordered_map<const Image*, Shown> shown_;
};

}  // namespace quorvel::qt
