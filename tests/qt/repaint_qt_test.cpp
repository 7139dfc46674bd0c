#include <functional>
#include <random>

#include "on_screen.h"
#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

// After each event the window repaints only the tiles of the pictures that
// changed and the areas whose places or captions changed, and the canvas
// converts a tile again only once it changed. What that leaves on the screen
// must be what a paint of the whole window gives, at every scale.
class RepaintQtTest : public QtEditorTest, public ::testing::WithParamInterface<int> {
 protected:
  RepaintQtTest() { scale = GetParam(); }

  // The client area as the screen holds it: the sum of the partial repaints.
  QImage OnScreen() { return testing::OnScreen(Canvas()); }

  // Not two blank pictures: the screen shows the image area's pixels, each as
  // a square of scale x scale device pixels.
  void ExpectShows(const QImage& shown, const Image& image) {
    ASSERT_EQ(shown.size(), QSize(598, 374) * scale);
    const Surface& picture = image.Picture;
    for (int y = 0; y < picture.Height() * scale; ++y) {
      for (int x = 0; x < picture.Width() * scale; ++x) {
        ASSERT_EQ(Pixel(shown, QPoint(image.Left * scale + x, image.Top * scale + y)),
                  picture.GetPixel(x / scale, y / scale))
            << image.Name << " at device pixel " << x << "," << y;
      }
    }
  }
};

QPoint ZoomCell(int col, int row) { return {8 + 8 * col + 4, 8 + 8 * row + 4}; }
QPoint OnSheet(int x, int y) { return {272 + x, 8 + y}; }

TEST_P(RepaintQtTest, TheRepaintsOfWhatChangedAddUpToAFullPaint) {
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
  const QImage shown = OnScreen();
  ExpectShows(shown, form.Image1);
  ExpectShows(shown, form.Image8);
}

// A pen dot shows at once where the pointer is; its pixel in the sheet
// follows by itself within the frame, and then the screen adds up again.
TEST_P(RepaintQtTest, APenDotShowsAtOnceAndElsewhereWithinTheFrame) {
  Press(ZoomCell(5, 6), Qt::LeftButton);
  const QImage now = testing::OnScreen(Canvas(), true);
  EXPECT_EQ(Pixel(now, ZoomCell(5, 6) * scale), 0xFFFFFFu);
  EXPECT_EQ(Pixel(now, OnSheet(5, 6) * scale), 0x000000u);
  QTRY_COMPARE_WITH_TIMEOUT(testing::OnScreen(Canvas(), true), Screen(), 1000);
  EXPECT_EQ(Pixel(Screen(), OnSheet(5, 6) * scale), 0xFFFFFFu);
  Release(ZoomCell(5, 6), Qt::LeftButton);
}

// Paint events and keyboard focus events that reach a widget.
class EventCounter : public QObject {
 public:
  int paints = 0;
  int focusIns = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    if (event->type() == QEvent::FocusIn) ++focusIns;
    return QObject::eventFilter(watched, event);
  }
};

// The canvas looks the same with the keyboard and without: the window
// losing it and taking it back (every time another window is clicked and
// then this one) paints nothing.
TEST_P(RepaintQtTest, TheWindowComingAndGoingPaintsNothing) {
  testing::OnScreen(Canvas());
  EventCounter counter;
  Canvas().installEventFilter(&counter);
  QApplication::setActiveWindow(nullptr);
  QTest::qWait(50);
  QApplication::setActiveWindow(window.get());
  QTest::qWait(50);
  EXPECT_EQ(counter.focusIns, 1);
  EXPECT_TRUE(Canvas().hasFocus());
  EXPECT_EQ(counter.paints, 0);
  Canvas().removeEventFilter(&counter);
}

// Random events of every kind that writes pixels, anywhere in the window and
// between layout pixels; after each one the screen must equal a full paint.
TEST_P(RepaintQtTest, ARandomSequenceOfEventsLeavesWhatAFullPaintShows) {
  const unsigned seed = 12;
  std::mt19937 random(seed);
  const auto anywhere = [&](int left, int top, int width, int height) {
    std::uniform_real_distribution<double> x(left, left + width);
    std::uniform_real_distribution<double> y(top, top + height);
    return QPointF(x(random), y(random));
  };
  const auto zoom = [&] { return anywhere(8, 8, 256, 256); };
  const auto click = [&](QPointF at, Qt::MouseButton b) {
    Mouse(QEvent::MouseButtonPress, at, b);
    Mouse(QEvent::MouseButtonRelease, at, b);
  };
  const auto button = [&] { return random() % 2 ? Qt::LeftButton : Qt::RightButton; };
  const Qt::KeyboardModifiers modifierSets[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                Qt::ControlModifier};
  const auto modifiers = [&] { return modifierSets[random() % 3]; };
  const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
  const std::vector<std::function<void()>> kinds = {
      [&] {  // a pen, fill, eyedropper or replace stroke over the zoom view
        const Qt::MouseButton b = button();
        const Qt::KeyboardModifiers m = modifiers();
        Mouse(QEvent::MouseButtonPress, zoom(), b, m);
        for (int moves = random() % 6; moves > 0; --moves) {
          Mouse(QEvent::MouseMove, zoom(), Qt::NoButton, m);
        }
        Mouse(QEvent::MouseButtonRelease, zoom(), b, m);
      },
      [&] { click(anywhere(8, 272, 192, 96), button()); },  // a swatch
      [&] { Key(arrows[random() % 4], random() % 2 ? Qt::ControlModifier : Qt::NoModifier); },
      [&] { Key(random() % 2 ? Qt::Key_M : Qt::Key_U); },
      [&] { click(anywhere(272, 8, 320, 320), button()); },  // moves the window or stamps
      [&] { Mouse(QEvent::MouseMove, anywhere(272, 8, 320, 360), Qt::NoButton); },  // hovers
      [&] { click(anywhere(272, 336, 320, 32), Qt::LeftButton); },  // a strip capture
      [&] {  // pixels here and there in one image area, repainted as a handler does
        Image* images[] = {&form.Image1, &form.Image3, &form.Image4, &form.Image8};
        Image& image = *images[random() % 4];
        for (int pixels = 1 + random() % 4; pixels > 0; --pixels) {
          image.Picture.SetPixel(static_cast<int>(random() % image.Picture.Width()),
                                 static_cast<int>(random() % image.Picture.Height()),
                                 random() & 0xFFFFFF);
        }
        image.Repaint();
        window->Sync();
      },
  };
  for (int event = 0; event < 150; ++event) {
    kinds[random() % kinds.size()]();
    ASSERT_EQ(OnScreen(), Screen()) << "event " << event << " of the sequence with seed " << seed;
  }
  ExpectShows(OnScreen(), form.Image1);
}

INSTANTIATE_TEST_SUITE_P(AtScale, RepaintQtTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace quorvel::testing
