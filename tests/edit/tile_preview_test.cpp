#include <gtest/gtest.h>

#include "edit/tile_preview.h"

namespace quorvel {
namespace {

TEST(TilePreviewTest, EveryEditSizeFillsTheSameSideWithWholeSquares) {
  EXPECT_EQ(TilePreviewZoom(8), 16);
  EXPECT_EQ(TilePreviewZoom(16), 8);
  EXPECT_EQ(TilePreviewZoom(32), 4);
}

// A picture smaller than the window: what lies beyond its edge is black,
// also where the block held colours before.
TEST(TilePreviewTest, TheBlockIsCopiedAndBlackBeyondTheSheet) {
  Surface sheet(20, 20);
  sheet.SetPixel(16, 16, 0x123456);
  sheet.SetPixel(19, 3, 0xFF0000);
  Surface block(8, 8);
  block.FillWhite(0, 0, 8, 8);
  CopyTileBlock(sheet, 16, 0, 8, block);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Color expected = x == 3 && y == 3 ? 0xFF0000 : kBlack;
      EXPECT_EQ(block.GetPixel(x, y), expected) << x << "," << y;
    }
  }
  CopyTileBlock(sheet, 16, 16, 16, block);
  EXPECT_EQ(block.Width(), 16);
  EXPECT_EQ(block.GetPixel(0, 0), 0x123456u);
  EXPECT_EQ(block.GetPixel(15, 15), kBlack);
}

// The screen repaints what the block wrote: one changed pixel writes that
// pixel alone, an unchanged sheet nothing.
TEST(TilePreviewTest, OnlyThePixelsThatDifferAreWritten) {
  Surface sheet(320, 320);
  Surface block;
  CopyTileBlock(sheet, 32, 64, 16, block);
  block.ClearWritten();
  CopyTileBlock(sheet, 32, 64, 16, block);
  EXPECT_TRUE(block.Written().Empty());
  sheet.SetPixel(32 + 5, 64 + 9, kWhite);
  sheet.SetPixel(31, 64, kWhite);  // outside the block
  CopyTileBlock(sheet, 32, 64, 16, block);
  const PixelBounds& written = block.Written();
  EXPECT_EQ(written.x0, 5);
  EXPECT_EQ(written.y0, 9);
  EXPECT_EQ(written.x1, 6);
  EXPECT_EQ(written.y1, 10);
}

}  // namespace
}  // namespace quorvel
