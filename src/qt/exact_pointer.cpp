#include "qt/exact_pointer.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quorvel::qt {

void ExactPointer::Watch(QWidget& widget) {
  QWindow* handle = widget.window()->windowHandle();
  if (handle == nullptr || handle == watched_) return;
  if (watched_ != nullptr) watched_->removeEventFilter(this);
  handle->installEventFilter(this);
  watched_ = handle;
}

bool ExactPointer::eventFilter(QObject* /*watched*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      last_ = static_cast<QMouseEvent*>(event)->position();
      break;
    default:
      break;
  }
  return false;
}

QPointF ExactPointer::Position(const QWidget& widget, const QMouseEvent& event) {
  const QPointF rounded = event.position();
  if (!last_) return rounded;
  // The widget lies at whole layout pixels in its window.
  const QPointF exact = *last_ - QPointF(widget.mapTo(widget.window(), QPoint(0, 0)));
  last_.reset();
  // An event sent to the widget alone has no exact twin.
  const QPointF apart = exact - rounded;
  return qAbs(apart.x()) <= 0.5 && qAbs(apart.y()) <= 0.5 ? exact : rounded;
}

}  // namespace quorvel::qt
