#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "app/tform1.h"
#include "fake_services.h"
#include "on_screen.h"
#include "qt/form_window.h"
#include "qt/qt_convert.h"

namespace quorvel::testing {

// A started editor in a real Qt window on the offscreen platform, with fake
// services. Positions are in the form's client coordinates.
class QtEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.FormCreate();
    window = std::make_unique<qt::FormWindow>(form);
    ASSERT_TRUE(PlaceOnScreenOfScale(*window, scale)) << "no screen of scale " << scale;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Canvas().setFocus();
  }

  qt::FormCanvas& Canvas() { return window->Canvas(); }

  void Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    Mouse(QEvent::MouseButtonPress, at, button, modifiers);
  }
  void Move(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    Mouse(QEvent::MouseMove, at, Qt::NoButton, modifiers);
  }
  void Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    Mouse(QEvent::MouseButtonRelease, at, button, modifiers);
  }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {}) {
    Press(at, button, modifiers);
    Release(at, button, modifiers);
  }
  // A press, move or release anywhere, also between layout pixels as the
  // pointer is at a scale above 1.
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers = {}) {
    if (type == QEvent::MouseButtonPress) held_ |= button;
    if (type == QEvent::MouseButtonRelease) held_ &= ~Qt::MouseButtons(button);
    QMouseEvent event(type, at, Canvas().mapToGlobal(at), button, held_, modifiers);
    QApplication::sendEvent(&Canvas(), &event);
  }
  // A key as the keyboard sends it: menu shortcuts first, then the form.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&Canvas(), key, modifiers);
  }

  // What the window shows in its client area.
  QImage Screen() {
    QApplication::processEvents();
    return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static Color Pixel(const QImage& image, QPoint at) { return image.pixel(at) & 0xFFFFFFu; }

  FakeServices svc;
  TForm1 form{svc};
  std::unique_ptr<qt::FormWindow> window;
  // Device pixels a layout pixel on the screen the window is shown on; set
  // before SetUp.
  int scale = 1;

 private:
  Qt::MouseButtons held_;
};

}  // namespace quorvel::testing
