#pragma once

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <vector>

#include "core/surface.h"

// The same pictures for Qt's readers and writers, the baselines of the file figures.
namespace quorvel::bench {

using Bytes = std::vector<std::uint8_t>;

inline QImage ToQImage(const Surface& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.Height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.Width(); ++x) row[x] = 0xFF000000u | picture.Row(y)[x];
  }
  return image;
}

// `format` is Qt's name of the file kind: "BMP", "PNG".
inline QByteArray QtWrite(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

inline QImage QtRead(const Bytes& file, const char* format) {
  QImage image;
  image.loadFromData(file.data(), static_cast<int>(file.size()), format);
  return image;
}

// Qt's picture holds exactly the surface's colours.
inline bool SamePixels(const QImage& image, const Surface& picture) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  if (rgb.width() != picture.Width() || rgb.height() != picture.Height()) return false;
  for (int y = 0; y < picture.Height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < picture.Width(); ++x) {
      if ((row[x] & 0xFFFFFF) != picture.Row(y)[x]) return false;
    }
  }
  return true;
}

}  // namespace quorvel::bench
