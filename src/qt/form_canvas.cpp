#include "qt/form_canvas.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "qt/qt_convert.h"

namespace quorvel::qt {

namespace {

QColor ToQColor(Color c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

}  // namespace

FormCanvas::FormCanvas(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  setFixedSize(form.ClientWidth, form.ClientHeight);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The form's font where the system has it, else the closest sans, with a
  // Japanese fallback for the captions that need one.
  font_.setFamilies({QString::fromStdString(form.Font.Name), "Microsoft Sans Serif", "DejaVu Sans",
                     "VL PGothic", "VL Gothic"});
  font_.setPixelSize(form.Font.Height);
  font_.setStyleStrategy(QFont::NoAntialias);
  textHeight_ = QFontMetrics(font_).height();
}

QRect FormCanvas::ControlRect(const Control& control) const {
  if (const auto* image = dynamic_cast<const Image*>(&control)) return ImageRect(*image);
  return LabelRect(static_cast<const Label&>(control));
}

QRect FormCanvas::ImageRect(const Image& image) {
  return {image.Left, image.Top, image.Width(), image.Height()};
}

// Measuring a caption lays its text out; the few captions a window shows are
// measured once each.
QRect FormCanvas::LabelRect(const Label& label) const {
  auto width = textWidths_.find(label.Caption);
  if (width == textWidths_.end()) {
    const QFontMetrics metrics(font_);
    const int advance = metrics.horizontalAdvance(QString::fromStdString(label.Caption));
    width = textWidths_.emplace(label.Caption, advance).first;
  }
  return {label.Left, label.Top, width->second, textHeight_};
}

// Rectangle by rectangle. Under a clip of several rectangles Qt copies image
// rows span by span, where a clip of one rectangle lets it copy them
// straight; for a few rows (a pen cell, a sheet pixel) setting that clip
// costs more than it saves, as pictures and the background are drawn exactly
// within the rectangle anyway. A caption may reach beyond its rectangle, so
// it is always clipped. The rectangles of a region do not overlap, so the
// result is the same.
void FormCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Each control is placed once a paint, not once a rectangle.
  placed_.clear();
  for (const Control* control : form_.Controls) {
    if (!control->Visible) continue;
    const auto* image = dynamic_cast<const Image*>(control);
    const QRect area = image ? ImageRect(*image) : LabelRect(*static_cast<const Label*>(control));
    const QRect opaque =
        image ? area & QRect(area.topLeft(), QSize(image->Picture.Width(), image->Picture.Height()))
              : QRect();
    placed_.push_back({control, image, area, opaque});
  }
  const bool several = event->region().rectCount() > 1;
  for (const QRect& rect : event->region()) {
    const bool clip = several && (rect.height() > kRowsUnclipped || ShowsCaption(rect));
    if (clip) painter.setClipRect(rect);
    // Where a picture will cover the whole rectangle, the background would
    // only be painted over.
    const bool covered = std::any_of(placed_.begin(), placed_.end(), [&](const Placed& placed) {
      return placed.opaque.contains(rect);
    });
    if (!covered) painter.fillRect(rect, ToQColor(form_.BackgroundColor));
    for (const Placed& placed : placed_) {
      const QRect exposed = rect & placed.area;
      if (exposed.isEmpty()) continue;
      if (placed.image != nullptr) {
        PaintImage(painter, *placed.image, placed.area, exposed);
      } else {
        painter.setFont(font_);
        painter.setPen(ToQColor(form_.Font.Colour));
        painter.drawText(placed.area, Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(static_cast<const Label*>(placed.control)->Caption));
      }
    }
    if (clip) painter.setClipping(false);
  }
}

bool FormCanvas::ShowsCaption(const QRect& rect) const {
  return std::any_of(placed_.begin(), placed_.end(), [&](const Placed& placed) {
    return placed.image == nullptr && placed.area.intersects(rect);
  });
}

// Only what lies inside both the area and the picture is drawn: an area
// larger than its picture shows the background there. The picture comes at
// the window's whole scale, so that it is copied to the screen unresampled.
void FormCanvas::PaintImage(QPainter& painter, const Image& image, const QRect& area,
                            const QRect& exposed) {
  const QRect part = exposed.translated(-area.topLeft()) &
                     QRect(0, 0, image.Picture.Width(), image.Picture.Height());
  if (part.isEmpty()) return;
  const int scale = std::max(1, qRound(devicePixelRatioF()));
  const QRect source(part.topLeft() * scale, part.size() * scale);
  painter.drawImage(part.topLeft() + area.topLeft(), pictures_.Picture(image, part, scale), source);
}

// At a scale above 1 the position falls between layout pixels, and it belongs
// to the one to its top-left.
QPoint FormCanvas::LayoutPixel(QPointF position) {
  return {qFloor(position.x()), qFloor(position.y())};
}

void FormCanvas::Press(QMouseEvent* event, bool isDouble) {
  ShiftState shift = ShiftFrom(event->modifiers(), event->buttons());
  shift.Double = isDouble;
  const QPoint p = LayoutPixel(*event);
  pointer_ = p;
  form_.MouseDown(ButtonFrom(event->button()), shift, p.x(), p.y());
  emit Handled();
}

void FormCanvas::mousePressEvent(QMouseEvent* event) { Press(event, false); }

void FormCanvas::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void FormCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = LayoutPixel(*event);
  pointer_ = p;
  form_.MouseMove(ShiftFrom(event->modifiers(), event->buttons()), p.x(), p.y());
  UpdateCursor();
  emit Handled();
}

void FormCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = LayoutPixel(*event);
  pointer_ = p;
  form_.MouseUp(ButtonFrom(event->button()), ShiftFrom(event->modifiers(), event->buttons()), p.x(),
                p.y());
  UpdateCursor();
  emit Handled();
}

void FormCanvas::keyPressEvent(QKeyEvent* event) {
  form_.KeyDown(VirtualKey(*event), ShiftFrom(event->modifiers(), Qt::NoButton));
  emit Handled();
}

void FormCanvas::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats its press only, as the key handlers expect.
  if (event->isAutoRepeat()) return;
  form_.KeyUp(VirtualKey(*event), ShiftFrom(event->modifiers(), Qt::NoButton));
  emit Handled();
}

void FormCanvas::focusInEvent(QFocusEvent* event) { event->accept(); }

void FormCanvas::focusOutEvent(QFocusEvent* event) { event->accept(); }

void FormCanvas::showEvent(QShowEvent* event) {
  exact_.Watch(*this);
  QWidget::showEvent(event);
}

void FormCanvas::enterEvent(QEnterEvent* event) {
  pointer_ = LayoutPixel(event->position());
  UpdateCursor();
}

// Goes by the pointer's position as the last pointer event gave it: Wayland
// tells a program nothing of the pointer's place on the screen.
const Control* FormCanvas::PointedControl() const {
  if (const Control* captured = form_.Captured()) return captured;
  return form_.ControlAt(pointer_.x(), pointer_.y());
}

void FormCanvas::UpdateCursor() {
  const auto* image = dynamic_cast<const Image*>(PointedControl());
  const int number = image ? image->Cursor : 0;
  const int ratio = std::max(1, qRound(devicePixelRatioF()));
  if (number == shownCursor_ && ratio == shownRatio_) return;
  shownCursor_ = number;
  shownRatio_ = ratio;
  const auto shape = form_.Cursors.find(number);
  if (shape == form_.Cursors.end()) {
    unsetCursor();
    return;
  }
  auto cached = cursors_.find({number, ratio});
  if (cached == cursors_.end()) {
    cached = cursors_.emplace(std::pair{number, ratio},
                              ToQCursor(shape->second, ratio, CursorHotSpotUnit()))
                 .first;
  }
  setCursor(cached->second);
}

}  // namespace quorvel::qt
