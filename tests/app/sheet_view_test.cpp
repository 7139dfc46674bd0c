/*
 * Checks how presses and moves over the sheet pick the edit window. A left press snaps the pointer
 * down to the grid of the chosen edit size and caps each origin coordinate at 288. It then writes
 * the X/Y labels, moves the window marker Image7 and redraws the preview and the zoom view. Other
 * buttons and modifier flags must leave the choice alone, and the hover marker Image10 must land
 * where a left press would put the window. Sheet pixel (x, y) sits at form position (272 + x, 8 +
 * y) in every expected marker position.
 */
#include <gtest/gtest.h>

#include <utility>

#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

class SheetViewTest : public EditorTest {
 protected:
  // Presses and releases at sheet pixel (x, y), through the form's routing.
  void PressOnSheet(MouseButton button, int x, int y) {
    form.MouseDown(button, {}, form.Image3.Left + x, form.Image3.Top + y);
    form.MouseUp(button, {}, form.Image3.Left + x, form.Image3.Top + y);
  }
  void ChooseEditSize(int size) {
    // Any size other than 8 or 16 clicks N321, so 32 and any other value both choose the 32 grid.
    MenuItem& item = size == 8 ? form.N8dot2 : size == 16 ? form.N16dot1 : form.N321;
    form.Click(item);
  }
  std::pair<int, int> WindowMarker() const { return {form.Image7.Left, form.Image7.Top}; }
  std::pair<int, int> HoverMarker() const { return {form.Image10.Left, form.Image10.Top}; }
  std::string Labels() const { return form.Label1.Caption + " " + form.Label2.Caption; }
};

// Traced: size 16 at (319, 319) snaps to 304, which the cap turns into 288; size 8 at (151, 7)
// gives (144, 0). The 640-wide sheet still stops at 288, so the cap does not follow the sheet's
// width.
TEST_F(SheetViewTest, ALeftClickSnapsToTheEditSizeAndStopsAt288) {
  struct Case {
    int size, sheetWidth, x, y, orgX, orgY;
    std::string labels;
  };
  const Case cases[] = {
      {16, 320, 319, 319, 288, 288, "X=288 Y=288"}, {8, 320, 300, 100, 288, 96, "X=288 Y=96"},
      {8, 320, 151, 7, 144, 0, "X=144 Y=0"},        {32, 320, 100, 200, 96, 192, "X=96 Y=192"},
      {32, 640, 320, 0, 288, 0, "X=288 Y=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " at " << c.x << "," << c.y);
    Sheet().Resize(c.sheetWidth, 320);
    const Color mark = PaletteColor(40);
    Sheet().SetPixel(c.orgX, c.orgY, mark);
    ChooseEditSize(c.size);

    PressOnSheet(MouseButton::Left, c.x, c.y);

    EXPECT_EQ(Labels(), c.labels);
    EXPECT_EQ(WindowMarker(), std::pair(272 + c.orgX, 8 + c.orgY));
    EXPECT_EQ(Preview().GetPixel(0, 0), mark);
    EXPECT_EQ(ZoomCell(0, 0), ExpectedCell(40, 0, 0));
  }
}

// Both presses snap to (32, 16) with the default size 16; the second must still redraw, so the
// white pixel at window cell (1, 1) reaches the views.
TEST_F(SheetViewTest, ClickingTheSameWindowAgainRedrawsIt) {
  PressOnSheet(MouseButton::Left, 40, 20);
  Sheet().SetPixel(33, 17, kWhite);  // changed behind the views' back
  PressOnSheet(MouseButton::Left, 47, 31);
  EXPECT_EQ(Labels(), "X=32 Y=16");
  EXPECT_EQ(Preview().GetPixel(1, 1), kWhite);
  EXPECT_EQ(ZoomCell(1, 1), ExpectedCell(15, 1, 1));
}

TEST_F(SheetViewTest, OtherButtonsNeitherMoveTheWindowNorWriteTheLabels) {
  PressOnSheet(MouseButton::Left, 100, 60);
  Sheet().SetPixel(96, 48, kWhite);
  for (MouseButton button : {MouseButton::Middle, MouseButton::Other}) {
    PressOnSheet(button, 200, 200);
    EXPECT_EQ(Labels(), "X=96 Y=48");
    EXPECT_EQ(WindowMarker(), std::pair(272 + 96, 8 + 48));
    EXPECT_EQ(Preview().GetPixel(0, 0), kBlack);  // not redrawn
    EXPECT_EQ(Sheet().GetPixel(96, 48), kWhite);
  }
}

// Only MouseDown is sent, so the labels are written on the press; (70, 90) snaps to (64, 80) on
// the 16 grid even with every flag set.
TEST_F(SheetViewTest, ModifiersAndDoubleClicksDoNotChangeTheChoice) {
  ShiftState all;
  all.Shift = all.Ctrl = all.Alt = all.Double = true;
  form.MouseDown(MouseButton::Left, all, 272 + 70, 8 + 90);
  EXPECT_EQ(Labels(), "X=64 Y=80");
}

// Traced for size 16 at (310, 40): 304 is capped to 288 and 40 snaps to 32, which puts the marker
// at (272 + 288, 8 + 32) = (560, 40).
TEST_F(SheetViewTest, TheHoverMarkerShowsWhereALeftClickWouldPutTheWindow) {
  struct Case {
    int size, x, y, left, top;
  };
  const Case cases[] = {
      {16, 310, 40, 560, 40}, {8, 7, 9, 272, 16},     {32, 319, 319, 560, 296},
      {32, 95, 96, 336, 104}, {16, 0, 303, 272, 296},
  };
  EXPECT_FALSE(form.Image10.Visible);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " at " << c.x << "," << c.y);
    ChooseEditSize(c.size);
    form.MouseMove({}, 272 + c.x, 8 + c.y);
    EXPECT_TRUE(form.Image10.Visible);
    EXPECT_EQ(HoverMarker(), std::pair(c.left, c.top));
    PressOnSheet(MouseButton::Left, c.x, c.y);
    EXPECT_EQ(WindowMarker(), HoverMarker());
  }
}

// Traced: size 16 at (-16, -17) gives -16 / 16 and -17 / 16 both -1, so origin (-16, -16) and the
// marker at (256, -8); size 32 at (-40, 700) gives -32 and a capped 288, so (240, 296).
TEST_F(SheetViewTest, DuringADragTheHoverMarkerFollowsOffTheSheetOnlyUpAndLeft) {
  struct Case {
    int size, x, y, left, top;
  };
  // Division truncates toward zero, so the first size - 1 pixels left of
  // or above the sheet still give 0.
  const Case cases[] = {
      {16, -1, -15, 272, 8},    {16, -16, -17, 256, -8},  {8, -9, 3, 264, 8},
      {32, 500, 400, 560, 296}, {32, -40, 700, 240, 296},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " at " << c.x << "," << c.y);
    ChooseEditSize(c.size);
    form.MouseDown(MouseButton::Left, {}, 272 + 5, 8 + 5);
    ShiftState held;
    held.Left = true;
    form.MouseMove(held, 272 + c.x, 8 + c.y);
    form.MouseUp(MouseButton::Left, {}, 272 + c.x, 8 + c.y);
    EXPECT_EQ(HoverMarker(), std::pair(c.left, c.top));
    EXPECT_EQ(WindowMarker(), std::pair(272, 8));  // the press chose (0, 0)
  }
}

// Image1 and Image8 are marked painted so that a repaint caused by choosing a size would show. The
// size-8 press at (8, 8) leaves the window at (280, 16), and choosing 32 does not re-snap it.
TEST_F(SheetViewTest, ChoosingAnEditSizeMovesTheCheckMarkAndNothingElse) {
  ChooseEditSize(8);
  PressOnSheet(MouseButton::Left, 8, 8);
  form.MouseMove({}, 272 + 20, 8 + 20);
  const auto hover = HoverMarker();
  form.Image1.MarkPainted();
  form.Image8.MarkPainted();

  ChooseEditSize(32);

  EXPECT_TRUE(form.N321.Checked());
  EXPECT_FALSE(form.N16dot1.Checked());
  EXPECT_FALSE(form.N8dot2.Checked());
  EXPECT_TRUE(form.F11.Checked());  // the right-click group is a different group
  EXPECT_EQ(WindowMarker(), std::pair(280, 16));
  EXPECT_EQ(HoverMarker(), hover);
  EXPECT_EQ(Labels(), "X=8 Y=8");
  EXPECT_FALSE(form.Image1.NeedsPaint());
  EXPECT_FALSE(form.Image8.NeedsPaint());

  PressOnSheet(MouseButton::Left, 40, 63);  // the new size applies from the next press
  EXPECT_EQ(Labels(), "X=32 Y=32");
}

}  // namespace
}  // namespace quorvel::testing
