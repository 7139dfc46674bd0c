/*
 * Drives the editor through its Qt window and reads the screen back after sheet clicks, sheet
 * hovers and menu actions. The helpers turn sheet, zoom-cell and preview coordinates into
 * client-area points.
 */
#include <QAction>

#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

using SheetQtTest = QtEditorTest;

constexpr Color kRed = 0xFF0000;     // palette index 9
constexpr Color kBlue = 0x0000FF;    // palette index 12
constexpr Color kYellow = 0xFFFF00;  // the window marker

QPoint OnSheet(int x, int y) { return {272 + x, 8 + y}; }
// ZoomCell aims at the middle of a cell, so cell (3, 5) is the point (36, 52).
QPoint ZoomCell(int col, int row) { return {8 + 8 * col + 4, 8 + 8 * row + 4}; }
QPoint OnPreview(int x, int y) { return {208 + x, 288 + y}; }

TEST_F(SheetQtTest, AClickOnTheSheetMovesTheZoomViewThePreviewAndTheWindowMarker) {
  // The red pixel at (99, 53) lies 3 right and 5 down from where the click at (100, 60) puts the
  // window, (96, 48), so it must show in zoom cell (3, 5) and at preview pixel (3, 5).
  form.Image3.Picture.SetPixel(96 + 3, 48 + 5, kRed);
  Click(OnSheet(100, 60));

  const QImage screen = Screen();
  EXPECT_EQ(Pixel(screen, ZoomCell(3, 5)), kRed);
  EXPECT_EQ(Pixel(screen, ZoomCell(4, 5)), kBlack);
  EXPECT_EQ(Pixel(screen, OnPreview(3, 5)), kRed);
  for (QPoint corner : {QPoint(0, 0), QPoint(3, 0), QPoint(31, 31), QPoint(0, 31)}) {
    EXPECT_EQ(Pixel(screen, OnSheet(96, 48) + corner), kYellow);
    EXPECT_EQ(Pixel(screen, OnSheet(0, 0) + corner), kBlack);  // gone from the start position
  }
  EXPECT_EQ(form.Label1.Caption, "X=96");
  EXPECT_EQ(form.Label2.Caption, "Y=48");
}

TEST_F(SheetQtTest, MovingOverTheSheetShowsTheHoverMarkerWhereAClickWouldGo) {
  EXPECT_EQ(Pixel(Screen(), OnSheet(128, 64)), kBlack);
  Move(OnSheet(140, 70));
  const QImage screen = Screen();
  for (QPoint corner : {QPoint(0, 0), QPoint(0, 3), QPoint(31, 0), QPoint(31, 28)}) {
    EXPECT_EQ(Pixel(screen, OnSheet(128, 64) + corner), kRed);
  }
  // Four pixels along the top is past the 4-pixel leg of the bracket, so the marker's edge stays
  // black there.
  EXPECT_EQ(Pixel(screen, OnSheet(128 + 4, 64)), kBlack);
}

TEST_F(SheetQtTest, TheMenuChangesTheEditSizeAndTurnsTheBlock) {
  form.Image3.Picture.SetPixel(0, 0, kBlue);
  window->ActionFor(form.N8dot2)->trigger();
  window->ActionFor(form.K2)->trigger();  // a quarter turn of the 8 x 8 block

  EXPECT_TRUE(window->ActionFor(form.N8dot2)->isChecked());
  EXPECT_FALSE(window->ActionFor(form.N16dot1)->isChecked());
  // Chosen again, the checked size keeps its mark, though Qt toggles it.
  window->ActionFor(form.N8dot2)->trigger();
  EXPECT_TRUE(window->ActionFor(form.N8dot2)->isChecked());
  const QImage screen = Screen();
  // A quarter turn carries the blue pixel from the block's (0, 0) to (7, 0); the mirror below
  // sends it back to column 0.
  EXPECT_EQ(Pixel(screen, OnSheet(7, 0)), kBlue);
  EXPECT_EQ(Pixel(screen, OnPreview(7, 0)), kBlue);
  EXPECT_EQ(Pixel(screen, ZoomCell(7, 0)), kBlue);
  EXPECT_NE(Pixel(screen, ZoomCell(0, 0)), kBlue);

  window->ActionFor(form.Mirror1)->trigger();
  EXPECT_EQ(Pixel(Screen(), OnPreview(0, 0)), kBlue);
}

}  // namespace
}  // namespace quorvel::testing
