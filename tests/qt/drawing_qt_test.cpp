#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

using DrawingQtTest = QtEditorTest;

constexpr Color kRed = 0xFF0000;   // index 9
constexpr Color kBlue = 0x0000FF;  // index 12

// Client-area positions of the middle of a palette swatch and of a zoom-view cell.
QPoint Swatch(int index) { return {8 + 12 * (index % 16) + 6, 272 + 12 * (index / 16) + 6}; }
QPoint ZoomCell(int col, int row) { return {8 + 8 * col + 4, 8 + 8 * row + 4}; }

TEST_F(DrawingQtTest, ASwatchClickShowsTheColourInTheIndicator) {
  Click(Swatch(9), Qt::LeftButton);
  Click(Swatch(12), Qt::RightButton);
  const QImage screen = Screen();
  EXPECT_EQ(Pixel(screen, {208 + 6, 272 + 6}), kRed);
  EXPECT_EQ(Pixel(screen, {208 + 12 + 6, 272 + 6}), kBlue);
  EXPECT_EQ(Pixel(screen, {208 + 12, 272 + 6}), kBlack);  // the swatch's own left line
}

TEST_F(DrawingQtTest, ALeftDragSetsTheCellsItPassesInSheetPreviewAndZoomView) {
  Click(Swatch(9), Qt::LeftButton);
  Press(ZoomCell(10, 12), Qt::LeftButton);
  for (int col = 11; col <= 20; ++col) Move(ZoomCell(col, 12));
  Release(ZoomCell(20, 12), Qt::LeftButton);
  Move(ZoomCell(25, 12));  // released: draws nothing

  const QImage screen = Screen();
  for (int col = 8; col <= 26; ++col) {
    const Color expected = col >= 10 && col <= 20 ? kRed : kBlack;
    SCOPED_TRACE(::testing::Message() << "column " << col);
    EXPECT_EQ(form.Image3.Picture.GetPixel(col, 12), expected);
    EXPECT_EQ(Pixel(screen, {272 + col, 8 + 12}), expected);    // sheet
    EXPECT_EQ(Pixel(screen, {208 + col, 288 + 12}), expected);  // preview
    const QPoint cell = ZoomCell(col, 12);
    EXPECT_EQ(Pixel(screen, cell), expected);
    EXPECT_EQ(Pixel(screen, cell - QPoint(4, 0)), kBlack);  // the grid line
  }
}

}  // namespace
}  // namespace quorvel::testing
