/*
 * Checks what the zoom view shows after the form's Hyoji redraw. Each sheet pixel becomes an
 * 8-by-8 cell whose picture comes from looking its colour up in the palette; the preview shows the
 * raw colours. The position marker follows the window's origin, and cells beyond a small sheet
 * show the empty picture. Tests set pixels through Sheet() and compare with the fixture's
 * ZoomCell, ExpectedCell, Zoom and Preview helpers.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

using ZoomViewTest = EditorTest;

TEST_F(ZoomViewTest, ABlackWindowShowsRingsOfEdgeCellsAroundInnerCells) {
  int edge = 0;
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 32; ++col) {
      // A cell is an edge cell when it lies in the first or last column or row of its 8-by-8 block
      // of cells.
      const bool onEdge = col % 8 == 0 || col % 8 == 7 || row % 8 == 0 || row % 8 == 7;
      edge += onEdge;
      // The frame pixel (1, 1) of the cell tells the two pictures apart.
      ASSERT_EQ(Zoom().GetPixel(8 * col + 1, 8 * row + 1), onEdge ? 0x007B7Eu : 0x838383u);
      // On a black sheet the middle pixel (4, 4) of every cell is black, whichever picture the
      // cell shows.
      ASSERT_EQ(Zoom().GetPixel(8 * col + 4, 8 * row + 4), kBlack);
    }
  }
  // Each block has 64 − 6 × 6 = 28 edge cells, and a 32-by-32 window holds 16 blocks.
  EXPECT_EQ(edge, 16 * 28);
}

TEST_F(ZoomViewTest, CellsShowTheSwatchCornerOfTheLookedUpIndex) {
  struct Case {
    Color colour;
    int shownIndex;
  };
  // White; a colour that stands twice shows its lower index; a foreign colour is empty.
  for (const Case& c : {Case{0xFFFFFF, 15}, Case{0x790026, 1}, Case{0x000001, 0}}) {
    Sheet().SetPixel(0, 0, c.colour);
    Sheet().SetPixel(3, 4, c.colour);
    form.Hyoji();
    EXPECT_EQ(ZoomCell(0, 0), ExpectedCell(c.shownIndex, 0, 0)) << std::hex << c.colour;
    EXPECT_EQ(ZoomCell(3, 4), ExpectedCell(c.shownIndex, 3, 4)) << std::hex << c.colour;
    // The preview shows the colour itself, even one that is off the palette.
    EXPECT_EQ(Preview().GetPixel(3, 4), c.colour);
  }
  Sheet().SetPixel(0, 0, kWhite);
  form.Hyoji();
  // With white at (0, 0), the cell's top and left border pixels are black, while (1, 1) and (7, 7)
  // are white.
  EXPECT_EQ(Zoom().GetPixel(0, 0), kBlack);
  EXPECT_EQ(Zoom().GetPixel(0, 7), kBlack);
  EXPECT_EQ(Zoom().GetPixel(7, 0), kBlack);
  EXPECT_EQ(Zoom().GetPixel(1, 1), kWhite);
  EXPECT_EQ(Zoom().GetPixel(7, 7), kWhite);
}

TEST_F(ZoomViewTest, TheWindowAtTheRightEdgeMovesTheMarkerAndFillsThePreview) {
  for (int x = 288; x < 320; ++x) Sheet().SetPixel(x, 5, PaletteColor(x % 128));
  // An origin of 288 puts the window's last column, 288 + 31, on sheet x 319.
  form.State.OrgX = 288;
  form.Hyoji();
  EXPECT_EQ(std::pair(form.Image7.Left, form.Image7.Top), std::pair(560, 8));
  for (int x = 0; x < 32; ++x) EXPECT_EQ(Preview().GetPixel(x, 5), PaletteColor((288 + x) % 128));
  // 319 % 128 = 63 is the index written at x 319. If that colour is black, the cell instead shows
  // index 0.
  EXPECT_EQ(ZoomCell(31, 5), ExpectedCell(Sheet().GetPixel(319, 5) ? 319 % 128 : 0, 31, 5));
}

TEST_F(ZoomViewTest, PixelsBeyondASmallSheetShowAsEmpty) {
  // Cells at x or y of 16 or more lie outside the resized sheet and must show index 0's picture.
  Sheet().Resize(16, 16);
  Sheet().FillWhite(0, 0, 16, 16);
  form.Hyoji();
  EXPECT_EQ(ZoomCell(15, 15), ExpectedCell(15, 15, 15));
  EXPECT_EQ(ZoomCell(16, 0), ExpectedCell(0, 16, 0));
  EXPECT_EQ(ZoomCell(20, 20), ExpectedCell(0, 20, 20));
}

}  // namespace
}  // namespace quorvel::testing
