#include "edit/zoom_cells.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

using ZoomCellsTest = EditorTest;

// Sheets of palette colours, black, colours that stand twice and colours off
// the palette, at random.
Surface RandomSheet(std::mt19937& random, int width, int height) {
  const Color offPalette[] = {0x000001, 0x123456, 0xFFFFFE};
  Surface sheet(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned pick = random() % 16;
      sheet.SetPixel(x, y,
                     pick == 0   ? offPalette[random() % 3]
                     : pick == 1 ? kBlack
                                 : PaletteColor(static_cast<int>(random() % 128)));
    }
  }
  return sheet;
}

// The cells drawn straight into the rows must be the cells of one clipped
// copy each, wherever the window lies on whatever sheet. Both start from the
// same random zoom view, so a cell that is not drawn at all shows.
TEST_F(ZoomCellsTest, ZoomCellsDrawnRowByRowAreTheCellsCopiedOneByOne) {
  struct Case {
    int sheetWidth, sheetHeight, orgX, orgY;
  };
  const Case cases[] = {{320, 320, 0, 0}, {320, 320, 288, 288}, {320, 320, 136, 48}, {16, 16, 0, 0},
                        {40, 20, 8, 0},   {320, 320, -8, 300},  {33, 64, 24, -16},   {1, 1, 0, 0}};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.sheetWidth << "x" << c.sheetHeight << " at " << c.orgX << "," << c.orgY);
    const Surface sheet = RandomSheet(random, c.sheetWidth, c.sheetHeight);
    Surface fast = RandomSheet(random, 256, 256);
    Surface byCell = fast;
    const ColourLookup& lookup = form.State.ColLookup;
    fast.ClearWritten();
    DrawZoomCells({fast, form.Image6.Picture, sheet, lookup, c.orgX, c.orgY});
    DrawZoomCellsByCell({byCell, form.Image6.Picture, sheet, lookup, c.orgX, c.orgY});
    EXPECT_EQ(fast, byCell);
    // Every line of every cell counts as written, so that the screen shows it.
    const PixelBounds& written = fast.Written();
    EXPECT_EQ(std::tie(written.x0, written.y0, written.x1, written.y1),
              std::make_tuple(0, 0, 256, 256));
  }
}

// A lookup that finds the value read outside the sheet: those cells then show
// that index's picture rather than an empty one, both ways.
TEST_F(ZoomCellsTest, ZoomCellsOutsideTheSheetShowWhatTheLookupGivesForTheOutsideValue) {
  ColourTable table = form.State.ColTable;
  table[9] = kInvalidColor;
  const ColourLookup lookup(table);
  std::mt19937 random(8);
  const Surface sheet = RandomSheet(random, 20, 12);
  Surface fast(256, 256);
  Surface byCell(256, 256);
  DrawZoomCells({fast, form.Image6.Picture, sheet, lookup, 0, 0});
  DrawZoomCellsByCell({byCell, form.Image6.Picture, sheet, lookup, 0, 0});
  EXPECT_EQ(fast, byCell);
  EXPECT_EQ(fast.GetPixel(8 * 25 + 3, 8 * 25 + 3), PaletteColor(9));
}

}  // namespace
}  // namespace quorvel::testing
