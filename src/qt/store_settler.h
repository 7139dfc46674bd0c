#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

namespace quorvel::qt {

// Lets the X11 backing store forget, at a pause, what it has sent to the
// server.
//
// Qt's X11 backing store sends its pixels through shared memory and keeps
// the area of every such put, so that it waits for the server before it
// paints over pixels the server may still be reading. It forgets that area
// only when a paint overlaps it. The editor's paints are small and
// scattered (a pen cell, a sheet pixel, a preview pixel), so the area
// fragments into hundreds of rectangles, and every later paint pays to
// unite and intersect it: 30 to 60 µs a click before the pixels leave,
// from some twenty clicks on fresh cells on. So a while after a partial
// repaint, the last rectangle it painted is painted again: that paint
// overlaps the area, the store waits once for the server, at a moment when
// no event is waiting, and keeps only that rectangle.
class StoreSettler : public QObject {
 public:
  // A child of `widget`. While painting goes on, the store settles once per
  // interval, so that a long drag keeps the area small too. Disabled, it
  // does nothing.
  StoreSettler(QWidget& widget, bool enabled, int intervalMs = 20);

  // `last` is a rectangle that the widget has just repainted and flushed.
  void Painted(const QRect& last);

 private:
  void Settle();

  QWidget& widget_;
  bool enabled_;
  QRect last_;
  QTimer timer_;
};

}  // namespace quorvel::qt
