/*
 * Checks the block transform and window roll handlers by comparing the sheet after each one with
 * the free functions from edit/transforms.h applied to a copy. SetUp loads a 320x320 random sheet
 * with seed 42, so any moved pixel shows. Mirror, flip and rotate act on the EditSize block at the
 * window origin, and the rolls act on the whole 32x32 window.
 */
#include <gtest/gtest.h>

#include "edit/transforms.h"
#include "editor_fixture.h"
#include "random_sheet.h"

namespace quorvel::testing {
namespace {

// The handlers: the block is EditSize at the window's origin, the rolls
// always take the whole window, and the views show the result.
class TransformCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    form.Image3.Picture = RandomSheet(320, 320, 42);
  }
};

// The window is picked with size 8 at sheet (8, 8), then the size is switched; the expected block
// uses the new size, read from the size item's Tag.
TEST_F(TransformCommandsTest, TheBlockIsTheEditSizeChosenAfterTheClick) {
  struct Case {
    const char* name;
    MenuItem TForm1::*item;
    void (*apply)(Surface&, int left, int top, int size);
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

// With size 8 at origin (0, 0) only the top-left 8x8 may change; the final check makes sure the
// random block did change.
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

// Origin (64, 248) keeps the 32-pixel window inside the 320 sheet; each roll must match the
// whole-window function at all three edit sizes.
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

// A right roll of the window at x 32..63 wraps: old column 63 becomes 32, and old 32 moves to 33.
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

// One red pixel at the block's top-left on a black sheet makes the moves easy to trace. The
// quarter turn puts it at window (15, 0) and RollDown then at (15, 1), and the preview and zoom
// view must follow both.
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
