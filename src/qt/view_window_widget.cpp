#include "qt/view_window_widget.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "qt/beside_owner.h"
#include "qt/qt_convert.h"

namespace quorvel::qt {

ViewWindowWidget::ViewWindowWidget(Form& form, ViewWindow& view, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowDoesNotAcceptFocus), form_(form), view_(view) {
  setObjectName(QString::fromStdString(view.Name));
  setWindowTitle(QString::fromStdString(view.Caption));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

ViewWindowWidget::Shape ViewWindowWidget::Now() const {
  return {view_.Picture.Width(), view_.Picture.Height(), std::max(1, view_.Zoom),
          std::max(1, view_.Repeat), std::max(1, qRound(devicePixelRatioF()))};
}

void ViewWindowWidget::Sync() {
  if (!view_.Visible) {
    if (isVisible()) hide();
    return;
  }
  if (view_.OnUpdate) view_.OnUpdate();
  if (!isVisible()) {
    Reshape(Now());
    // To the right of the editor, as far as its screen allows.
    if (!placed_) PlaceBesideOwner(*this, QPoint(parentWidget()->frameGeometry().width() + 8, 0));
    placed_ = true;
    show();
  }
  // The screen may have changed under the window as well as the picture.
  const Shape shape = Now();
  if (shape != shown_) {
    Reshape(shape);
    update();
    return;
  }
  const PixelBounds& written = view_.Picture.Written();
  if (written.Empty()) return;
  const QRect part(written.x0, written.y0, written.x1 - written.x0, written.y1 - written.y0);
  view_.Picture.ClearWritten();
  CopyToQImage(view_.Picture, std::nullopt, part, enlarged_, shape.zoom * shape.scale);
  repaint(Copies(part));
}

void ViewWindowWidget::Reshape(const Shape& shape) {
  shown_ = shape;
  const int pixel = shape.zoom * shape.scale;
  enlarged_ = QImage(shape.width * pixel, shape.height * pixel, QImage::Format_RGB32);
  enlarged_.setDevicePixelRatio(shape.scale);
  CopyToQImage(view_.Picture, std::nullopt, QRect(0, 0, shape.width, shape.height), enlarged_, pixel);
  view_.Picture.ClearWritten();
  setFixedSize(shape.width * shape.zoom * shape.repeat, shape.height * shape.zoom * shape.repeat);
}

QRegion ViewWindowWidget::Copies(const QRect& written) const {
  const QRect enlarged(written.topLeft() * shown_.zoom, written.size() * shown_.zoom);
  const int stepX = shown_.width * shown_.zoom;
  const int stepY = shown_.height * shown_.zoom;
  QRegion copies;
  for (int row = 0; row < shown_.repeat; ++row) {
    for (int col = 0; col < shown_.repeat; ++col) {
      copies += enlarged.translated(col * stepX, row * stepY);
    }
  }
  return copies;
}

// Each rectangle of the paint is drawn from the copies it meets, straight
// from the enlarged picture: no pixel is resampled.
void ViewWindowWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int stepX = shown_.width * shown_.zoom;
  const int stepY = shown_.height * shown_.zoom;
  if (stepX == 0 || stepY == 0) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  const int scale = shown_.scale;
  for (const QRect& rect : event->region()) {
    for (int row = rect.top() / stepY; row <= rect.bottom() / stepY; ++row) {
      for (int col = rect.left() / stepX; col <= rect.right() / stepX; ++col) {
        const QPoint corner(col * stepX, row * stepY);
        const QRect part = rect & QRect(corner, QSize(stepX, stepY));
        if (part.isEmpty()) continue;
        const QRect source((part.topLeft() - corner) * scale, part.size() * scale);
        painter.drawImage(part.topLeft(), enlarged_, source);
      }
    }
  }
}

// A window system that makes every new window active anyway (Qt's offscreen
// platform, some Wayland compositors) is asked to give the editor back the
// keyboard, where its menu's shortcuts work.
void ViewWindowWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    parentWidget()->activateWindow();
  }
}

void ViewWindowWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!view_.Visible) return;
  form_.CloseView(view_);
  emit Closed();
}

}  // namespace quorvel::qt
