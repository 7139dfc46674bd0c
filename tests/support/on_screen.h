#pragma once

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QWidget>

namespace quorvel::testing {

// What the screen shows of `widget`, in device pixels: its part of the
// window's backing store, which holds the sum of every partial repaint since
// the window was shown. Delivers the repaints Qt has queued first.
inline QImage OnScreen(QWidget& widget) {
  QApplication::processEvents();
  const QPaintDevice* device = widget.window()->backingStore()->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  const auto& stored = *static_cast<const QImage*>(device);
  const qreal scale = stored.devicePixelRatio();
  const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0)) * scale;
  return stored.copy(QRect(at, widget.size() * scale)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace quorvel::testing
