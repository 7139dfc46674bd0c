/*
 * Pins down Surface's pixel rules. Reads outside the bounds give kInvalidColor and writes outside
 * are dropped. CopyRect and the fills clip to the destination and leave the dirty flag alone,
 * while SetPixel sets it. A copy within one surface acts as if the whole source were read first.
 * SwapRect trades a rectangle for a buffer laid out row by row. Most cases start from Numbered,
 * whose distinct values make any misplaced pixel show.
 */
#include "core/surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

// A 4 x 3 surface whose pixel (x, y) holds 0x100 * y + x + 1.
Surface Numbered(int w = 4, int h = 3) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.SetPixel(x, y, static_cast<Color>(0x100 * y + x + 1));
  // Clearing dirty here lets later checks see whether a call sets it.
  s.ClearDirty();
  return s;
}

TEST(SurfaceTest, ReadsOutsideGiveAValueNoColourHas) {
  const Surface s = Numbered();
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {-100000, 100000}}) {
    EXPECT_EQ(s.GetPixel(x, y), kInvalidColor) << x << "," << y;
  }
  // Keeping kInvalidColor above kWhite keeps it apart from every stored colour.
  EXPECT_GT(kInvalidColor, kWhite);
  EXPECT_EQ(Surface(2, 2).GetPixel(1, 1), kBlack);
}

TEST(SurfaceTest, SetPixelDropsOutsideStoresTheOutsideValueAsBlackAndMarksDirty) {
  Surface s = Numbered();
  const Surface before = s;
  s.SetPixel(4, 0, kWhite);
  s.SetPixel(-1, -1, kWhite);
  EXPECT_EQ(s, before);
  // Writing the outside value back stores kBlack, so kInvalidColor never reaches the pixels.
  s.SetPixel(1, 1, s.GetPixel(-5, 0));
  EXPECT_EQ(s.GetPixel(1, 1), kBlack);
  EXPECT_TRUE(s.Dirty());
}

TEST(SurfaceTest, CopyAndFillsClipToTheDestinationAndDoNotMarkDirty) {
  Surface dst(4, 3);
  dst.FillWhite(-2, 1, 4, 10);  // columns 0..1 of rows 1..2
  EXPECT_EQ(dst.GetPixel(1, 2), kWhite);
  EXPECT_EQ(dst.GetPixel(2, 1), kBlack);
  EXPECT_EQ(dst.GetPixel(1, 0), kBlack);
  dst.FillBlack(0, 0, 100, 100);
  EXPECT_EQ(dst, Surface(4, 3));

  const Surface src = Numbered();
  // At (2,1), a 4 x 4 rectangle clips to 2 x 2 in a 4 x 3 surface. Source (0,0)..(1,1) lands on
  // (2,1)..(3,2), and column 1 keeps its black.
  dst.CopyRect(2, 1, 4, 4, src, 0, 0);
  EXPECT_EQ(dst.GetPixel(2, 1), src.GetPixel(0, 0));
  EXPECT_EQ(dst.GetPixel(3, 2), src.GetPixel(1, 1));
  EXPECT_EQ(dst.GetPixel(1, 1), kBlack);
  EXPECT_FALSE(dst.Dirty());
}

TEST(SurfaceTest, SourcePixelsOutsideTheSourceArriveBlack) {
  const Surface src = Numbered();
  Surface dst(4, 3);
  dst.FillWhite(0, 0, 4, 3);
  // Reading 4 x 3 from source (2,1) runs past the source's right and bottom. Destination (2,0)
  // maps to source (4,1) and (0,2) to (2,3), both outside, so they turn black over the white.
  dst.CopyRect(0, 0, 4, 3, src, 2, 1);
  EXPECT_EQ(dst.GetPixel(0, 0), src.GetPixel(2, 1));
  EXPECT_EQ(dst.GetPixel(1, 1), src.GetPixel(3, 2));
  EXPECT_EQ(dst.GetPixel(2, 0), kBlack);
  EXPECT_EQ(dst.GetPixel(0, 2), kBlack);
}

// Overlapping copies within one surface read the whole source first, in every direction.
TEST(SurfaceTest, OverlappingSelfCopyActsAsIfTheSourceWereReadFirst) {
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) {
      Surface s = Numbered(6, 6);
      const Surface original = s;
      s.CopyRect(1 + dx, 1 + dy, 4, 4, s, 1, 1);
      Surface expected = original;
      // The expected result copies from an untouched original. Any copy direction that overwrites
      // source pixels before reading them then shows as a difference.
      expected.CopyRect(1 + dx, 1 + dy, 4, 4, original, 1, 1);
      EXPECT_EQ(s, expected) << "shift " << dx << "," << dy;
    }
  }
}

TEST(SurfaceTest, SwapRectExchangesTheRectangleWithTheBuffer) {
  Surface s(4, 3);
  s.SetPixel(1, 1, 0x112233);
  s.SetPixel(2, 2, 0x445566);
  std::vector<Color> pixels = {1, 2, 3, 4};  // 2 x 2, top row first
  s.SwapRect(1, 1, 2, 2, pixels.data());
  // The buffer receives the old rectangle row by row: (1,1), (2,1), (1,2), (2,2).
  EXPECT_EQ(pixels, (std::vector<Color>{0x112233, kBlack, kBlack, 0x445566}));
  EXPECT_EQ(s.GetPixel(1, 1), 1u);
  EXPECT_EQ(s.GetPixel(2, 1), 2u);
  EXPECT_EQ(s.GetPixel(1, 2), 3u);
  EXPECT_EQ(s.GetPixel(2, 2), 4u);
  EXPECT_EQ(s.GetPixel(0, 1), kBlack);
  EXPECT_EQ(s.GetPixel(3, 2), kBlack);

  // Widths around the 16-pixel vector step, whole tiles and wide rows: every
  // pixel inside goes out to the buffer, every pixel outside stays.
  for (const int width : {1, 15, 16, 17, 32, 33, 1100}) {
    Surface wide(width + 2, 40);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < width + 2; ++x) wide.SetPixel(x, y, static_cast<Color>(y * 10000 + x));
    }
    const Surface before = wide;
    std::vector<Color> numbers(static_cast<std::size_t>(width) * 35);
    // Values from 0x80000000 up differ from every pixel set above, which stay below 400000. A
    // misplaced element therefore cannot match by chance.
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = 0x80000000u + i;
    wide.SwapRect(1, 5, width, 35, numbers.data());
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < width + 2; ++x) {
        const bool inside = x >= 1 && x <= width && y >= 5;
        // Row-major index within the rectangle: row y - 5, column x - 1, stride width.
        const std::size_t i = static_cast<std::size_t>(y - 5) * width + (x - 1);
        ASSERT_EQ(wide.GetPixel(x, y), inside ? 0x80000000u + i : before.GetPixel(x, y))
            << "width " << width << " at " << x << "," << y;
        if (inside) {
          ASSERT_EQ(numbers[i], before.GetPixel(x, y)) << width;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
