/*
 * Checks the editor's Qt window as a whole: its fixed size, title and icon, the marker brackets,
 * per-area cursors, and timer ticks under a modal message box. It also runs the program itself to
 * take a start-up screenshot. That screenshot, the reference kept with the test data and
 * StartupExpectation are compared in pairs through Differences, which skips the label area.
 */
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>

#include "qt/qt_services.h"
#include "qt_fixture.h"
#include "startup_expectation.h"

namespace quorvel::testing {
namespace {

using WindowQtTest = QtEditorTest;

constexpr Color kTeal = 0x008080;
constexpr Color kYellow = 0xFFFF00;
constexpr Color kRed = 0xFF0000;

TEST_F(WindowQtTest, HasAFixedClientAreaBelowItsMenuBarAndTheCaption) {
  EXPECT_EQ(Canvas().size(), QSize(598, 374));
  EXPECT_EQ(Canvas().minimumSize(), Canvas().maximumSize());
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window->windowTitle(), "Quorvel");
  const QImage screen = Screen();
  EXPECT_EQ(Pixel(screen, {0, 0}), kTeal);
  EXPECT_EQ(Pixel(screen, {597, 373}), kTeal);
  // (268, 300) falls between the preview and the sheet, where only background shows.
  EXPECT_EQ(Pixel(screen, {268, 300}), kTeal);
}

// The window marker frames the window with four yellow L-shaped corners and
// leaves the sheet visible everywhere else.
TEST_F(WindowQtTest, MarkersShowOnlyTheirCornerBrackets) {
  form.Image10.Visible = true;
  form.Image10.Left = 400;
  form.Image10.Top = 100;
  window->Sync();
  const QImage screen = Screen();
  // The window marker sits at the sheet's origin in yellow; Image10, moved to (400, 100), draws
  // its brackets in red. Inside each 32 x 32 square only the 4-pixel legs at the corners are
  // coloured.
  for (auto [left, top, colour] : {std::tuple{272, 8, kYellow}, std::tuple{400, 100, kRed}}) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const bool nearX = x < 4 || x > 27;
        const bool nearY = y < 4 || y > 27;
        const bool bracket =
            ((y == 0 || y == 31) && nearX) || ((x == 0 || x == 31) && nearY);
        ASSERT_EQ(Pixel(screen, {left + x, top + y}), bracket ? colour : kBlack)
            << left << "," << top << " at " << x << "," << y;
      }
    }
  }
}

// Pixels outside the labels where `picture` differs from `expected`, and the first of them.
std::string Differences(const QImage& picture, const QImage& expected) {
  int differing = 0;
  std::string first;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (InLabels({x, y}) || picture.pixel(x, y) == expected.pixel(x, y)) continue;
      // Only the first mismatch is spelt out, as six-digit hex RGB with alpha masked off; the rest
      // only add to the count.
      if (differing++ == 0) {
        first = QStringLiteral(" first at %1,%2: %3 instead of %4")
                    .arg(x).arg(y)
                    .arg(picture.pixel(x, y) & 0xFFFFFFu, 6, 16, QChar('0'))
                    .arg(expected.pixel(x, y) & 0xFFFFFFu, 6, 16, QChar('0'))
                    .toStdString();
      }
    }
  }
  // An exact match yields "0 pixels differ", the string the screenshot test compares against.
  return std::to_string(differing) + " pixels differ" + first;
}

// The program's own start-up picture, and the reference kept beside the
// tests, both against what the layout and the palette say must be there.
TEST(StartupScreenshotTest, MatchesTheLayoutAndTheReferenceInEveryImageArea) {
  QTemporaryDir dir;
  const QString file = dir.filePath("startup.png");
  QProcess program;
  program.setProcessEnvironment([&dir] {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program draw without a display, and XDG_STATE_HOME is
    // pointed into the temporary folder so the run gets a state folder of its own.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_STATE_HOME", dir.filePath("state"));
    return env;
  }());
  program.start(QUORVEL_BINARY, {"--screenshot", file});
  // The program gets thirty seconds at most to write the picture and exit; a nonzero exit code
  // fails the test before any image is read.
  ASSERT_TRUE(program.waitForFinished(30000));
  ASSERT_EQ(program.exitCode(), 0);
  const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
  const QImage reference =
      QImage(QUORVEL_QT_TEST_DATA "/startup.png").convertToFormat(QImage::Format_RGB32);
  const QImage expected = StartupExpectation();
  ASSERT_EQ(shot.size(), expected.size());
  ASSERT_EQ(reference.size(), expected.size());
  const std::string none = "0 pixels differ";
  // Three comparisons tell which side drifted: the reference, the program against the layout, or
  // both.
  EXPECT_EQ(Differences(reference, expected), none) << "reference";
  EXPECT_EQ(Differences(shot, expected), none) << "program";
  EXPECT_EQ(Differences(shot, reference), none) << "program against reference";
}

}  // namespace
}  // namespace quorvel::testing

namespace quorvel::testing {
namespace {

TEST_F(WindowQtTest, EachImageAreaShowsItsOwnCursorUnderThePointer) {
  struct Case {
    QPoint at;
    int hotX;  // -1: the system arrow
    int hotY;
  };
  // The zoom view (100, 100) and the palette (50, 300) show bitmap cursors with their hot spot at
  // (0, 15); the sheet and the background keep the system arrow.
  for (const Case& c : {Case{{100, 100}, 0, 15}, Case{{50, 300}, 0, 15}, Case{{400, 100}, -1, -1},
                        Case{{2, 2}, -1, -1}}) {
    QCursor::setPos(Canvas().mapToGlobal(c.at));
    Move(c.at);
    const QCursor cursor = Canvas().cursor();
    if (c.hotX < 0) {
      EXPECT_EQ(cursor.shape(), Qt::ArrowCursor) << c.at.x() << "," << c.at.y();
    } else {
      EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.at.x() << "," << c.at.y();
      EXPECT_EQ(cursor.hotSpot(), QPoint(c.hotX, c.hotY));
    }
  }
}

TEST_F(WindowQtTest, TheZoomViewsCursorChangeShowsAtOnceWhenRefreshed) {
  QCursor::setPos(Canvas().mapToGlobal(QPoint(100, 100)));
  Move({100, 100});
  // RefreshCursor is what applies the new Cursor value to the canvas, moving the hot spot to (14,
  // 15).
  form.Image1.Cursor = 1;  // what Shift does
  qt::QtServices services;
  services.SetWindow(window.get(), &Canvas());
  services.RefreshCursor();
  EXPECT_EQ(Canvas().cursor().hotSpot(), QPoint(14, 15));
}

TEST_F(WindowQtTest, TheWindowHasTheProgramIcon) {
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(form.Icon.Width(), 32);
  EXPECT_EQ(form.Icon.Height(), 32);
}

}  // namespace
}  // namespace quorvel::testing

namespace quorvel::testing {
namespace {

TEST_F(WindowQtTest, TimerTicksGoOnWhileAMessageBoxIsOpen) {
  int ticks = 0;
  form.Timer1.OnTimer = [&] { ++ticks; };
  form.Timer1.Interval = 1;
  form.Timer1.Enabled = true;
  window->Sync();
  // Close the box once the timer has ticked a few times behind it.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // ShowMessage runs its own modal loop and returns only once this timer closes the box, which
    // it does after three ticks of the form's timer, so the check below shows ticks went on
    // meanwhile.
    if (ticks >= 3 && QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
  });
  closer.start(5);
  qt::QtServices services;
  services.SetWindow(window.get(), &Canvas());
  services.ShowMessage("New?", "Quorvel", MessageButtons::YesNo, MessageIcon::None);
  EXPECT_GE(ticks, 3);
}

}  // namespace
}  // namespace quorvel::testing
