#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <optional>

class QMouseEvent;
class QWidget;
class QWindow;

namespace quorvel::qt {

// The pointer's position as precise as the window system gives it. Qt hands
// a widget its mouse positions rounded to whole layout pixels, so at two
// device pixels a layout pixel the right one of each pair counts as the next
// layout pixel; the top-level window still sees the exact position, and
// this filter keeps it for the widget's next mouse event.
class ExactPointer : public QObject {
 public:
  // Watches the top-level window of `widget` once it exists.
  void Watch(QWidget& widget);
  // The position of `event`, delivered to `widget`, without the rounding.
  QPointF Position(const QWidget& widget, const QMouseEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWindow> watched_;
  std::optional<QPointF> last_;  // in the top-level window's coordinates
};

}  // namespace quorvel::qt
