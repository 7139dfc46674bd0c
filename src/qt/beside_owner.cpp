/*
 * Puts a window on its owner's screen at an offset from the owner's frame, shrunk and moved to
 * fit.
 */
#include "qt/beside_owner.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quorvel::qt {

void PlaceBesideOwner(QWidget& window, QPoint offset) {
  const QWidget* owner = window.parentWidget();
  if (owner == nullptr || owner->screen() == nullptr) return;
  QScreen* screen = owner->screen();
  window.setScreen(screen);
  const QRect area = screen->availableGeometry();
  const QSize shown = window.size().boundedTo(area.size());
  window.resize(shown);
  QPoint at = owner->frameGeometry().topLeft() + offset;
  // QRect::right() is left + width - 1, hence the + 1: a 1920-wide area and a 400-wide window
  // clamp x to at most 1520.
  at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - shown.width()));
  at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - shown.height()));
  window.move(at);
}

}  // namespace quorvel::qt
