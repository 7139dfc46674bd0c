#include "qt_fixture.h"

namespace quorvel::testing {
namespace {

constexpr Color kRed = 0xFF0000;   // index 9
constexpr Color kBlue = 0x0000FF;  // index 12
constexpr Color kDimRed = 0x7F0000;

// Client-area positions of a zoom-view cell's top-left corner (its grid
// lines) and of the middle of a palette swatch.
QPoint CellCorner(int col, int row) { return {8 + 8 * col, 8 + 8 * row}; }
QPoint Swatch(int index) { return {8 + 12 * (index % 16) + 6, 272 + 12 * (index / 16) + 6}; }

// A frame at the sheet's top-left and the window one frame to its right,
// where the next frame is drawn.
class OnionSkinQtTest : public QtEditorTest {
 protected:
  void SetUp() override {
    QtEditorTest::SetUp();
    Sheet().SetPixel(3, 4, kRed);
    Sheet().SetPixel(5, 6, kRed);
    Sheet().SetPixel(7, 40, kBlue);      // in the frame below the first
    Sheet().SetPixel(32 + 5, 6, kBlue);  // drawn in the next frame already
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    ASSERT_EQ(form.State.OrgX, 32);
  }

  Surface& Sheet() { return form.Image3.Picture; }

  // The 8 x 8 device pixels of zoom cell (col, row): what it shows.
  QImage Cell(const QImage& screen, int col, int row) {
    return screen.copy(QRect(CellCorner(col, row), QSize(8, 8)));
  }

  // The cell's grid lines as in every cell, black below them and the
  // `colour` square of 5 x 5 inside.
  void ExpectOnion(const QImage& screen, int col, int row, Color colour) {
    const QImage cell = Cell(screen, col, row);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool square = x >= 2 && x <= 6 && y >= 2 && y <= 6;
        ASSERT_EQ(Pixel(cell, {x, y}), square ? colour : kBlack)
            << "cell " << col << "," << row << " pixel " << x << "," << y;
      }
    }
  }
};

TEST_F(OnionSkinQtTest, EmptyCellsShowThePreviousFrameDimmedAndNothingElseChanges) {
  const QImage off = Screen();
  const Surface sheet = Sheet();

  Key(Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(form.Onionskin1.Checked());
  EXPECT_TRUE(window->ActionFor(form.Onionskin1)->isChecked());
  const QImage on = Screen();
  ExpectOnion(on, 3, 4, kDimRed);
  // A drawn cell and an empty one over an empty pixel look as they did.
  EXPECT_EQ(Cell(on, 5, 6), Cell(off, 5, 6));
  EXPECT_EQ(Cell(on, 10, 10), Cell(off, 10, 10));
  // Only those cells of the zoom view differ.
  QImage rest = on;
  QImage restOff = off;
  for (QImage* image : {&rest, &restOff}) {
    for (int y = 1; y < 8; ++y) {
      for (int x = 1; x < 8; ++x) image->setPixel(CellCorner(3, 4) + QPoint(x, y), 0);
    }
  }
  EXPECT_EQ(rest, restOff);
  EXPECT_EQ(Sheet(), sheet);

  Key(Qt::Key_K, Qt::ControlModifier);
  EXPECT_FALSE(form.Onionskin1.Checked());
  EXPECT_EQ(Screen(), off) << "off again";
  Key(Qt::Key_K, Qt::ControlModifier);

  SCOPED_TRACE("the eyedropper on an onion cell picks the empty index");
  Click(Swatch(15), Qt::LeftButton);
  ASSERT_EQ(form.State.LeftCol, 15);
  Click(CellCorner(3, 4) + QPoint(4, 4), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(form.State.LeftCol, 0);

  SCOPED_TRACE("drawn over, then erased with the pen");
  Click(Swatch(12), Qt::LeftButton);
  Click(CellCorner(3, 4) + QPoint(4, 4), Qt::LeftButton);
  EXPECT_EQ(Pixel(Screen(), CellCorner(3, 4) + QPoint(4, 4)), kBlue);
  EXPECT_EQ(Sheet().GetPixel(32 + 3, 4), kBlue);
  Click(Swatch(0), Qt::LeftButton);
  Click(CellCorner(3, 4) + QPoint(4, 4), Qt::LeftButton);
  ExpectOnion(Screen(), 3, 4, kDimRed);
  EXPECT_EQ(Sheet(), sheet);
}

TEST_F(OnionSkinQtTest, TheFrameAboveInsteadAndNothingAtTheSheetsEdge) {
  Key(Qt::Key_K, Qt::ControlModifier);
  window->ActionFor(form.Onionabove1)->trigger();
  EXPECT_TRUE(form.Onionabove1.Checked());
  // The window touches the top edge: nothing lies above it.
  const QImage top = Screen();
  EXPECT_EQ(Cell(top, 3, 4), Cell(top, 3, 3)) << "no onion at the top edge";

  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  ASSERT_EQ(form.State.OrgY, 32);
  const QImage below = Screen();
  ExpectOnion(below, 3, 4, kDimRed);
  ExpectOnion(below, 5, 6, kDimRed);
  EXPECT_EQ(Pixel(below, CellCorner(7, 8) + QPoint(4, 4)), kBlue) << "a drawn cell";

  SCOPED_TRACE("from the left at the sheet's left edge: nothing");
  window->ActionFor(form.Onionabove1)->trigger();
  const QImage edge = Screen();
  EXPECT_EQ(Cell(edge, 5, 6), Cell(edge, 5, 5));
  EXPECT_EQ(Cell(edge, 3, 4), Cell(edge, 3, 5));
}

}  // namespace
}  // namespace quorvel::testing
