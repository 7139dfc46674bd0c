#include <QScreen>

#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

// After each event the window repaints only the areas whose pictures, places
// or captions changed, and the canvas converts a picture again only where it
// changed. What that leaves on the screen must be what a paint of the whole
// window gives.
class RepaintQtTest : public QtEditorTest {
 protected:
  // The client area as the screen holds it: the sum of the partial repaints.
  QImage OnScreen() {
    QApplication::processEvents();
    const QPoint at = Canvas().mapToGlobal(QPoint(0, 0));
    return window->screen()
        ->grabWindow(0, at.x(), at.y(), Canvas().width(), Canvas().height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
};

QPoint ZoomCell(int col, int row) { return {8 + 8 * col + 4, 8 + 8 * row + 4}; }
QPoint OnSheet(int x, int y) { return {272 + x, 8 + y}; }

TEST_F(RepaintQtTest, TheRepaintsOfWhatChangedAddUpToAFullPaint) {
  for (int x = 0; x < 320; ++x) form.Image3.Picture.SetPixel(x, (x * 7) % 320, 0xFF0000);
  form.Image3.Repaint();
  window->Sync();
  const std::vector<std::pair<const char*, std::function<void()>>> events = {
      {"right", [&] { Key(Qt::Key_Right); }},
      {"down", [&] { Key(Qt::Key_Down); }},
      {"pen drag",
       [&] {
         Press(ZoomCell(2, 2), Qt::LeftButton);
         Move(ZoomCell(9, 2));
         Release(ZoomCell(9, 2), Qt::LeftButton);
       }},
      {"mirror", [&] { Key(Qt::Key_M); }},
      {"roll", [&] { Key(Qt::Key_Left, Qt::ControlModifier); }},
      {"sheet click", [&] { Click(OnSheet(200, 150)); }},
      {"hover", [&] { Move(OnSheet(40, 40)); }},
  };
  for (const auto& [name, event] : events) {
    event();
    const QImage shown = OnScreen();
    ASSERT_FALSE(shown.isNull()) << name;
    EXPECT_EQ(shown, Screen()) << name;
  }
  // Not two blank pictures: the screen shows the zoom view's pixels.
  const QImage shown = OnScreen();
  const Surface& zoom = form.Image1.Picture;
  for (int y = 0; y < zoom.Height(); ++y) {
    for (int x = 0; x < zoom.Width(); ++x) {
      ASSERT_EQ(Pixel(shown, QPoint(form.Image1.Left + x, form.Image1.Top + y)),
                zoom.GetPixel(x, y));
    }
  }
}

}  // namespace
}  // namespace quorvel::testing
