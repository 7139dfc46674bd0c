/*
 * Checks StoreSettler, which is built from a widget, an on flag and an interval. It should repaint
 * only the last rectangle passed to Painted, once each interval, and stay idle when it is off or
 * given an empty rectangle.
 */
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <vector>

#include "qt/store_settler.h"

namespace quorvel::testing {
namespace {

// A widget that notes the region of every paint.
class PaintLog : public QWidget {
 public:
  std::vector<QRegion> paints;

 protected:
  void paintEvent(QPaintEvent* event) override { paints.push_back(event->region()); }
};

class StoreSettlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widget.resize(64, 48);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // The wait lets the first show's paints arrive, so clearing the log leaves only the settler's
    // own repaints.
    QTest::qWait(20);
    widget.paints.clear();
  }
  PaintLog widget;
};

TEST_F(StoreSettlerTest, RepaintsTheLastRectangleOnceAfterTheInterval) {
  qt::StoreSettler settler(widget, true, 10);
  settler.Painted(QRect(3, 4, 8, 8));
  settler.Painted(QRect(40, 30, 1, 1));
  EXPECT_TRUE(widget.paints.empty()) << "settled before the interval";
  QTest::qWait(60);
  ASSERT_EQ(widget.paints.size(), 1U);
  // Only the later of the two rectangles is repainted; the first is dropped.
  EXPECT_EQ(widget.paints[0], QRegion(40, 30, 1, 1));
  // Painting that goes on settles again, once an interval.
  settler.Painted(QRect(5, 5, 2, 2));
  QTest::qWait(60);
  ASSERT_EQ(widget.paints.size(), 2U);
  EXPECT_EQ(widget.paints[1], QRegion(5, 5, 2, 2));
}

TEST_F(StoreSettlerTest, DisabledOrWithNothingPaintedItNeverRepaints) {
  qt::StoreSettler disabled(widget, false, 10);
  disabled.Painted(QRect(3, 4, 8, 8));
  qt::StoreSettler idle(widget, true, 10);
  idle.Painted(QRect());
  QTest::qWait(60);
  EXPECT_TRUE(widget.paints.empty());
}

}  // namespace
}  // namespace quorvel::testing
