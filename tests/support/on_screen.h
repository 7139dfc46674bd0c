#pragma once

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "qt/form_window.h"

namespace quorvel::testing {

// What the screen shows of `widget`, in device pixels: its part of the
// window's backing store, which holds the sum of every partial repaint since
// the window was shown. Delivers the repaints Qt has queued first and, unless
// `now`, what the editor's window would paint by the end of the frame.
inline QImage OnScreen(QWidget& widget, bool now = false) {
  if (auto* form = qobject_cast<qt::FormWindow*>(widget.window()); form != nullptr && !now) {
    form->PaintDeferred();
  }
  QApplication::processEvents();
  const QPaintDevice* device = widget.window()->backingStore()->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  const auto& stored = *static_cast<const QImage*>(device);
  const qreal scale = stored.devicePixelRatio();
  const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0)) * scale;
  return stored.copy(QRect(at, widget.size() * scale)).convertToFormat(QImage::Format_RGB32);
}

// Puts the top-level `window`, not yet shown, on the screen of `scale` device
// pixels a layout pixel (see screens.json). False when there is none.
inline bool PlaceOnScreenOfScale(QWidget& window, int scale) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->devicePixelRatio() != scale) continue;
    window.setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(10, 10));
    return true;
  }
  return false;
}

}  // namespace quorvel::testing
