#include "edit/transforms.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

// Random 24-bit colours: almost none of them is a palette colour, so every
// check below also shows that values move unchanged.
Surface RandomSheet(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Surface sheet(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) sheet.SetPixel(x, y, random() & 0xFFFFFF);
  }
  return sheet;
}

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
        op.apply(sheet, p.left, p.top, size);
        ASSERT_EQ(sheet, Expected(old, op, p.left, p.top, size));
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

// The handlers: the block is EditSize at the window's origin, the rolls
// always take the whole window, and the views show the result.
class TransformCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    form.Image3.Picture = RandomSheet(320, 320, 42);
  }
};

TEST_F(TransformCommandsTest, TheBlockIsTheEditSizeChosenAfterTheClick) {
  struct Case {
    const char* name;
    MenuItem TForm1::*item;
    Apply apply;
  };
  const Case cases[] = {
      {"mirror", &TForm1::Mirror1, MirrorBlock},
      {"flip", &TForm1::K1, FlipBlock},
      {"rotate", &TForm1::K2, RotateBlock},
  };
  for (const Case& c : cases) {
    for (MenuItem* sizeItem : {&form.N8dot2, &form.N16dot1, &form.N321}) {
      form.Click(form.N8dot2);
      form.MouseDown(MouseButton::Left, {}, form.Image3.Left + 8, form.Image3.Top + 8);
      form.MouseUp(MouseButton::Left, {}, form.Image3.Left + 8, form.Image3.Top + 8);
      form.Click(*sizeItem);
      Surface expected = Sheet();
      c.apply(expected, 8, 8, sizeItem->Tag);
      form.Click(form.*c.item);
      ASSERT_EQ(Sheet(), expected) << c.name << " size " << sizeItem->Tag;
    }
  }
}

TEST_F(TransformCommandsTest, AnEightBlockAtTheOriginLeavesTheRestOfTheWindow) {
  form.Click(form.N8dot2);
  const Surface old = Sheet();
  for (MenuItem* item : {&form.Mirror1, &form.K1, &form.K2}) {
    form.Click(*item);
    for (int y = 0; y < 320; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (x < 8 && y < 8) continue;
        ASSERT_EQ(Sheet().GetPixel(x, y), old.GetPixel(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_NE(Sheet(), old);
}

TEST_F(TransformCommandsTest, RollsMoveTheWholeWindowWhateverTheEditSize) {
  struct Case {
    const char* name;
    void (TForm1::*handler)();
    void (*roll)(Surface&, int, int);
  };
  const Case cases[] = {
      {"right", &TForm1::RollRight, RollWindowRight},
      {"left", &TForm1::RollLeft, RollWindowLeft},
      {"up", &TForm1::RollUp, RollWindowUp},
      {"down", &TForm1::RollDown, RollWindowDown},
  };
  form.State.OrgX = 64;
  form.State.OrgY = 248;
  for (const Case& c : cases) {
    for (int size : {8, 16, 32}) {
      form.State.EditSize = size;
      Surface expected = Sheet();
      c.roll(expected, 64, 248);
      (form.*c.handler)();
      ASSERT_EQ(Sheet(), expected) << c.name << " size " << size;
    }
  }
}

TEST_F(TransformCommandsTest, RollRightBringsColumn31BackAsColumn0) {
  form.State.OrgX = 32;
  form.State.OrgY = 0;
  const Surface old = Sheet();
  form.RollRight();
  for (int y = 0; y < 32; ++y) {
    ASSERT_EQ(Sheet().GetPixel(32, y), old.GetPixel(63, y));
    ASSERT_EQ(Sheet().GetPixel(33, y), old.GetPixel(32, y));
  }
}

TEST_F(TransformCommandsTest, TheViewsShowTheResultAndTheSheetAsksForARepaint) {
  Sheet().FillBlack(0, 0, 320, 320);
  const Color red = PaletteColor(33);
  Sheet().SetPixel(16 + 0, 32 + 0, red);  // block's top-left
  form.State.OrgX = 16;
  form.State.OrgY = 32;
  form.Hyoji();
  form.Image3.MarkPainted();
  form.K2Click(form.K2);  // a quarter turn takes it to the top-right corner
  EXPECT_TRUE(form.Image3.NeedsPaint());
  EXPECT_EQ(Preview().GetPixel(15, 0), red);
  EXPECT_EQ(Preview().GetPixel(0, 0), kBlack);
  EXPECT_EQ(ZoomCell(15, 0), ExpectedCell(33, 15, 0));
  EXPECT_EQ(ZoomCell(0, 0), ExpectedCell(0, 0, 0));
  form.RollDown();
  EXPECT_EQ(Preview().GetPixel(15, 1), red);
  EXPECT_EQ(ZoomCell(15, 1), ExpectedCell(33, 15, 1));
}

}  // namespace
}  // namespace quorvel::testing
