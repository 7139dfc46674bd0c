#include "qt/store_settler.h"

#include <QWidget>

namespace quorvel::qt {

StoreSettler::StoreSettler(QWidget& widget, bool enabled, int intervalMs)
    : QObject(&widget), widget_(widget), enabled_(enabled) {
  timer_.setSingleShot(true);
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &StoreSettler::Settle);
}

void StoreSettler::Painted(const QRect& last) {
  if (!enabled_ || last.isEmpty()) return;
  last_ = last;
  // Not restarted by every paint: a drag settles once an interval.
  if (!timer_.isActive()) timer_.start();
}

void StoreSettler::Settle() {
  if (widget_.isVisible()) widget_.repaint(last_);
}

}  // namespace quorvel::qt
