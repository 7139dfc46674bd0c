#pragma once

#include <QImage>
#include <QWidget>

#include "platform/form.h"

namespace quorvel::qt {

// A ViewWindow of the form on the screen: a window of its own beside the
// editor that shows the view's picture repeated and enlarged, and tells the
// form when the user closes it. It never takes the keyboard, which stays with
// the editor and its menu.
class ViewWindowWidget : public QWidget {
  Q_OBJECT

 public:
  ViewWindowWidget(Form& form, ViewWindow& view, QWidget* owner);

  // Shows or hides the window as the view asks; while shown, has the view
  // brought up to date and repaints what its picture wrote since.
  void Sync();

 signals:
  // The user closed the window: the form has been told.
  void Closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The picture, zoom and scale as last shown, to tell a change of them.
  struct Shape {
    int width = 0;
    int height = 0;
    int zoom = 0;
    int repeat = 0;
    int scale = 0;
    bool operator==(const Shape&) const = default;
  };
  Shape Now() const;
  // Shown afresh: the window's size and every pixel.
  void Reshape(const Shape& shape);
  // The copies of the picture's part `written` (picture pixels) in the window.
  QRegion Copies(const QRect& written) const;

  Form& form_;
  ViewWindow& view_;
  Shape shown_;
  QImage enlarged_;  // the picture, each pixel zoom x scale device pixels a side
  bool placed_ = false;
};

}  // namespace quorvel::qt
