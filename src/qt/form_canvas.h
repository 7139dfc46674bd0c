#pragma once

#include <QCursor>
#include <QFont>
#include <QWidget>
#include <map>
#include <utility>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/form.h"
#include "qt/exact_pointer.h"
#include "qt/picture_cache.h"

class QPainter;

namespace quorvel::qt {

// The form's client area: paints its controls in creation order and turns
// the pointer and the keyboard into the form's events.
class FormCanvas : public QWidget {
  Q_OBJECT

 public:
  FormCanvas(Form& form, QWidget* parent);

  const QFont& FormFont() const { return font_; }
  QRect ControlRect(const Control& control) const;
  static QRect ImageRect(const Image& image);
  QRect LabelRect(const Label& label) const;
  // The control the pointer works in: the captured image area, else the
  // control under the pointer; nullptr for none.
  const Control* PointedControl() const;
  // Shows the cursor of the image area under the pointer (or of the captured one).
  void UpdateCursor();

 signals:
  // An event has been handled: the window brings the screen up to date.
  void Handled();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // The canvas shows nothing of having the keyboard, so it is not repainted
  // whole, as a widget is, each time the window gains or loses it.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Press(QMouseEvent* event, bool isDouble);
  // The layout pixel that the pointer is in.
  static QPoint LayoutPixel(QPointF position);
  QPoint LayoutPixel(const QMouseEvent& event) { return LayoutPixel(exact_.Position(*this, event)); }
  void PaintImage(QPainter& painter, const Image& image, const QRect& area, const QRect& exposed);
  // Whether a caption of this paint reaches into `rect`.
  bool ShowsCaption(const QRect& rect) const;
  // The most rows of a rectangle painted without a clip of its own, among
  // several: a pen cell's.
  static constexpr int kRowsUnclipped = 8;

  // A visible control and its place, as one paint finds them.
  struct Placed {
    const Control* control;
    const Image* image;  // nullptr for a label
    QRect area;
    QRect opaque;  // what the picture covers; empty for a label
  };

  Form& form_;
  std::vector<Placed> placed_;  // kept to spare an allocation each paint
  PictureCache pictures_;
  ExactPointer exact_;
  QFont font_;
  QPoint pointer_;  // in the form's client coordinates
  int shownCursor_ = -1;
  int shownRatio_ = 0;
  std::map<std::pair<int, int>, QCursor> cursors_;  // by number and pixel ratio
  mutable std::unordered_map<std::string, int> textWidths_;  // in font_, by caption
  int textHeight_ = 0;
};

}  // namespace quorvel::qt
