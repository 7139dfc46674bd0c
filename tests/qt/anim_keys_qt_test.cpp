/*
 * Drives the editor window by its keys and checks both the form's state and the drawn pixels. Ctrl
 * with a digit moves the frame-count check mark, the arrows step the window marker over the sheet,
 * and A starts and stops playback of frames captured into the strip.
 */
#include <QAction>
#include <QTimer>

#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

constexpr Color kYellow = 0xFFFF00;

class AnimKeysQtTest : public QtEditorTest {
 protected:
  // Reads the check mark from the Qt action the window made for the menu item, so it tests what
  // the menu shows.
  bool ShownChecked(const MenuItem& item) { return window->ActionFor(item)->isChecked(); }
  // The window's QTimer for Timer1, found by its period.
  QTimer* PlaybackTimer() {
    for (QTimer* timer : window->findChildren<QTimer*>()) {
      if (timer->interval() == 128) return timer;
    }
    return nullptr;
  }
  // Where the window marker's top-left corner bracket is on the screen.
  bool MarkerAt(const QImage& screen, int orgX, int orgY) {
    // The bracket is three yellow pixels: the corner itself, three to its right and three below
    // it, all shifted by the marker's origin on the sheet.
    const QPoint corner(272 + orgX, 8 + orgY);
    return Pixel(screen, corner) == kYellow && Pixel(screen, corner + QPoint(3, 0)) == kYellow &&
           Pixel(screen, corner + QPoint(0, 3)) == kYellow;
  }
};

TEST_F(AnimKeysQtTest, CtrlWithADigitMovesTheFrameCountCheckMark) {
  Key(Qt::Key_4, Qt::ControlModifier);
  EXPECT_TRUE(ShownChecked(form.N41));
  EXPECT_FALSE(ShownChecked(form.N21));
  EXPECT_EQ(form.State.AnimCount, 4);

  Key(Qt::Key_9, Qt::ControlModifier);
  EXPECT_TRUE(ShownChecked(form.N91));
  EXPECT_FALSE(ShownChecked(form.N41));
}

TEST_F(AnimKeysQtTest, ArrowKeysMoveTheWindowMarkerOverTheSheet) {
  ASSERT_TRUE(MarkerAt(Screen(), 0, 0));
  struct Step {
    Qt::Key key;
    int orgX, orgY;
  };
  // Each key moves the marker 16 pixels; the last Left starts from an origin already at 0 and
  // leaves it there.
  for (const Step& s :
       {Step{Qt::Key_Right, 16, 0}, Step{Qt::Key_Down, 16, 16}, Step{Qt::Key_Down, 16, 32},
        Step{Qt::Key_Left, 0, 32}, Step{Qt::Key_Up, 0, 16}, Step{Qt::Key_Left, 0, 16}}) {
    Key(s.key);
    const QImage screen = Screen();
    EXPECT_TRUE(MarkerAt(screen, s.orgX, s.orgY)) << s.orgX << "," << s.orgY;
  }
  EXPECT_EQ(form.Label1.Caption, "X=0");
}

TEST_F(AnimKeysQtTest, ARunningPlaybackShowsTheCapturedFramesInThePlaybackCell) {
  const Color colours[] = {form.State.ColTable[20], form.State.ColTable[70]};
  for (int k = 0; k < 2; ++k) {
    form.Image3.Picture.SetPixel(10, 10, colours[k]);
    // Each click captures the picture into strip cell k, cells 32 pixels apart: k = 1 clicks at
    // 308, 340.
    Click({272 + 32 * k + 4, 336 + 4});
  }
  Key(Qt::Key_A);
  ASSERT_TRUE(ShownChecked(form.Animeon1));
  QTimer* timer = PlaybackTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());

  const QPoint shown(272 + 288 + 10, 336 + 10);
  for (const Color expected : {colours[0], colours[1], colours[0]}) {
    // Firing timeout by hand advances one frame without waiting for the timer; the two captured
    // frames show in turn and wrap back to the first.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(Pixel(Screen(), shown), expected);
  }

  Key(Qt::Key_A);
  EXPECT_FALSE(ShownChecked(form.Animeon1));
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(Pixel(Screen(), shown), colours[0]);
}

}  // namespace
}  // namespace quorvel::testing
