#include "on_screen.h"
#include "qt/whole_scale.h"
#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

// Desktop factors as a user sets them, and the whole scale the window takes.
TEST(WholeScaleTest, FactorsRoundToTheNearestWholeNumberAndHalvesRoundUp) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "1"},   {"1.25", "1"}, {"1.5", "2"}, {"1.75", "2"}, {"2", "2"},
      {"2.5", "3"}, {"3", "3"},    {"0.5", "1"}, {"0", "1"},    {" 1.5 ", "2"},
      {"", ""},     {"x", "x"},
  };
  for (const auto& [factor, whole] : cases) {
    EXPECT_EQ(qt::WholeFactor(factor), whole) << '"' << factor << '"';
  }
  EXPECT_EQ(qt::WholeScreenFactors("1.5;2.5"), "2;3");
  EXPECT_EQ(qt::WholeScreenFactors("HDMI-1=1.25;DP-2=1.75"), "HDMI-1=1;DP-2=2");
}

class ScaledQtTest : public QtEditorTest {
 protected:
  ScaledQtTest() { scale = 2; }
};

// At two device pixels a layout pixel the pointer can rest between layout
// pixels; it belongs to the layout pixel to its top-left.
TEST_F(ScaledQtTest, APressBetweenLayoutPixelsLandsOnThePixelToItsTopLeft) {
  ASSERT_EQ(Canvas().devicePixelRatio(), 2);
  // The last device pixel of zoom cell (10, 12): half a layout pixel short of cell (11, 13).
  const QPointF lastOfCell(8 + 8 * 11 - 0.5, 8 + 8 * 13 - 0.5);
  Mouse(QEvent::MouseButtonPress, lastOfCell, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, lastOfCell, Qt::LeftButton);
  const Color white = 0xFFFFFF;
  EXPECT_EQ(form.Image3.Picture.GetPixel(10, 12), white);
  EXPECT_EQ(form.Image3.Picture.GetPixel(11, 13), kBlack);
  // The sheet shows it as a square of 2 x 2 device pixels.
  const QImage shown = OnScreen(Canvas());
  for (int dy = -1; dy <= 2; ++dy) {
    for (int dx = -1; dx <= 2; ++dx) {
      const bool inside = dx >= 0 && dx < 2 && dy >= 0 && dy < 2;
      EXPECT_EQ(Pixel(shown, {(272 + 10) * 2 + dx, (8 + 12) * 2 + dy}), inside ? white : kBlack)
          << dx << "," << dy;
    }
  }
}

}  // namespace
}  // namespace quorvel::testing
