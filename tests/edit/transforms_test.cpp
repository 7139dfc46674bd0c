#include "edit/transforms.h"

#include <gtest/gtest.h>

#include <functional>

#include "changed_tiles.h"
#include "edit/cell_picture.h"
#include "random_sheet.h"

namespace quorvel::testing {
namespace {

using Apply = std::function<void(Surface&, int left, int top, int size)>;
// Where square pixel (x, y) takes its new value from, in square coordinates.
using SourceOf = std::function<Point(int x, int y, int size)>;

struct Operation {
  const char* name;
  Apply apply;
  SourceOf source;
  bool window;  // works on the 32 x 32 window whatever the size
};

Apply OnWindow(void (*roll)(Surface&, int, int)) {
  return [roll](Surface& s, int left, int top, int) { roll(s, left, top); };
}

// The sources in square coordinates: the formulas the operations must follow.
Point Mirrored(int x, int y, int e) { return {e - 1 - x, y}; }
Point Flipped(int x, int y, int e) { return {x, e - 1 - y}; }
Point Turned(int x, int y, int e) { return {y, e - 1 - x}; }
Point RolledRight(int x, int y, int) { return {(x + 31) % 32, y}; }
Point RolledLeft(int x, int y, int) { return {(x + 1) % 32, y}; }
Point RolledUp(int x, int y, int) { return {x, (y + 1) % 32}; }
Point RolledDown(int x, int y, int) { return {x, (y + 31) % 32}; }

const Operation kOperations[] = {
    {"mirror", MirrorBlock, Mirrored, false},
    {"flip", FlipBlock, Flipped, false},
    {"rotate", RotateBlock, Turned, false},
    {"roll right", OnWindow(RollWindowRight), RolledRight, true},
    {"roll left", OnWindow(RollWindowLeft), RolledLeft, true},
    {"roll up", OnWindow(RollWindowUp), RolledUp, true},
    {"roll down", OnWindow(RollWindowDown), RolledDown, true},
};

// What the sheet must hold after `op` on the square at (left, top): every
// pixel outside the square as it was, every pixel inside from its source,
// black where the source lies outside the sheet.
Surface Expected(const Surface& old, const Operation& op, int left, int top, int size) {
  const int side = op.window ? kWindowSide : size;
  Surface result = old;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Point from = op.source(x, y, side);
      const int sx = left + from.x;
      const int sy = top + from.y;
      const Color value = old.Contains(sx, sy) ? old.GetPixel(sx, sy) : kBlack;
      if (result.Contains(left + x, top + y)) result.Row(top + y)[left + x] = value;
    }
  }
  return result;
}

TEST(TransformsTest, EveryOperationMovesEachPixelFromItsSource) {
  struct Placement {
    int width, height, left, top;
  };
  // Inside a full sheet, at its far corner, and reaching past smaller sheets.
  const Placement placements[] = {
      {320, 320, 96, 40}, {320, 320, 288, 288}, {320, 320, 0, 0}, {40, 20, 24, 8}, {16, 16, 0, 0},
  };
  unsigned seed = 1;
  for (const Operation& op : kOperations) {
    for (int size : {8, 16, 32}) {
      for (const Placement& p : placements) {
        SCOPED_TRACE(::testing::Message() << op.name << " size " << size << " on " << p.width << "x"
                                          << p.height << " at " << p.left << "," << p.top);
        const Surface old = RandomSheet(p.width, p.height, seed++);
        Surface sheet = old;
        const std::uint64_t since = sheet.Generation();
        op.apply(sheet, p.left, p.top, size);
        ASSERT_EQ(sheet, Expected(old, op, p.left, p.top, size));
        // Only the square's tiles count as changed: the screen and the undo
        // history take no others.
        const int side = op.window ? kWindowSide : size;
        ASSERT_EQ(ChangedTiles(sheet, since), TilesCovered(sheet, p.left, p.top, side, side));
      }
    }
  }
}

TEST(TransformsTest, RepeatingAnOperationBringsTheSquareBack) {
  struct Cycle {
    const char* name;
    Apply apply;
    int times;
  };
  const Cycle cycles[] = {
      {"mirror", MirrorBlock, 2},
      {"flip", FlipBlock, 2},
      {"rotate", RotateBlock, 4},
      {"roll right", OnWindow(RollWindowRight), 32},
      {"roll left", OnWindow(RollWindowLeft), 32},
      {"roll up", OnWindow(RollWindowUp), 32},
      {"roll down", OnWindow(RollWindowDown), 32},
  };
  std::mt19937 random(7);
  for (const Cycle& c : cycles) {
    for (int size : {8, 16, 32}) {
      const int left = 8 * static_cast<int>(random() % 37);
      const int top = 8 * static_cast<int>(random() % 37);
      const Surface old = RandomSheet(320, 320, random());
      Surface sheet = old;
      for (int i = 0; i < c.times; ++i) c.apply(sheet, left, top, size);
      EXPECT_EQ(sheet, old) << c.name << " size " << size << " at " << left << "," << top;
    }
  }
}

TEST(TransformsTest, TwoQuarterTurnsAreAMirrorAndAFlip) {
  for (int size : {8, 16, 32}) {
    Surface turned = RandomSheet(320, 320, 100u + static_cast<unsigned>(size));
    Surface mirrored = turned;
    RotateBlock(turned, 64, 128, size);
    RotateBlock(turned, 64, 128, size);
    MirrorBlock(mirrored, 64, 128, size);
    FlipBlock(mirrored, 64, 128, size);
    EXPECT_EQ(turned, mirrored) << "size " << size;
  }
}

TEST(TransformsTest, RotateTurnsTheTopRowIntoTheRightColumn) {
  const Color red = Rgb(255, 0, 0);
  Surface sheet(320, 320);
  sheet.FillBlack(0, 0, 320, 320);
  for (int x = 0; x < 16; ++x) sheet.SetPixel(32 + x, 16, red);
  RotateBlock(sheet, 32, 16, 16);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool rightColumn = x == 47 && y >= 16 && y < 32;
      ASSERT_EQ(sheet.GetPixel(x, y), rightColumn ? red : kBlack) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace quorvel::testing
