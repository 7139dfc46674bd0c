/*
 * Checks the right-click stamp. In copy mode (F11) the EditSize block at the window origin goes
 * onto the EditSize grid square under the pointer. In mask mode (MakeMask1) that square turns
 * white where the block is black and black elsewhere, and in paste mode (Paste3) it gets the
 * clipboard picture. Tests call Stamp with sheet coordinates or route a right press through the
 * form. In every case the window origin stays put, and the views must go on showing it.
 */
#include <gtest/gtest.h>

#include "edit/stamp.h"
#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

constexpr Color kRed = 0xFF0000;
constexpr Color kBlue = 0x0000FF;

// Copies the size-by-size square whose top-left is (x, y) into a new surface, so regions of two
// sheets can be compared with EXPECT_EQ.
Surface Part(const Surface& from, int x, int y, int size) {
  Surface part(size, size);
  part.CopyRect(0, 0, size, size, from, x, y);
  return part;
}

class StampingTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Every pixel differs from its neighbours and from the pixels one block away.
    for (int y = 0; y < 320; ++y) {
      // Index (x + 7y) mod 128: (16, 0) gives 16 and (0, 16) gives 112, so a block copied from one
      // block away cannot leave a pixel looking unchanged.
      for (int x = 0; x < 320; ++x) Sheet().SetPixel(x, y, PaletteColor((x + 7 * y) % 128));
    }
    form.Hyoji();
  }

  void Mode(MenuItem& item) { form.Click(item); }

  // A right press at sheet pixel (x, y) through the form's routing, with
  // modifiers that the stamp must not look at.
  void RightPressOnSheet(int x, int y) {
    const ShiftState held{.Shift = true, .Ctrl = true, .Right = true};
    form.MouseDown(MouseButton::Right, held, form.Image3.Left + x, form.Image3.Top + y);
    form.MouseUp(MouseButton::Right, {}, form.Image3.Left + x, form.Image3.Top + y);
  }

  // The zoom view, the marker and the preview show the window at (OrgX, OrgY).
  void ExpectViewsShowTheWindow() {
    const int orgX = form.State.OrgX;
    const int orgY = form.State.OrgY;
    EXPECT_EQ(std::pair(form.Image7.Left, form.Image7.Top), std::pair(272 + orgX, 8 + orgY));
    EXPECT_EQ(Preview(), Part(Sheet(), orgX, orgY, 32));
    for (int row = 0; row < 32; ++row) {
      for (int col = 0; col < 32; ++col) {
        ASSERT_EQ(ZoomCell(col, row), ExpectedCell(form.Colnom(orgX + col, orgY + row), col, row))
            << col << "," << row;
      }
    }
  }
};

// With the default size 16, the press at (40, 20) targets the square at (32, 16); a right press
// leaves the origin and the labels at 0.
TEST_F(StampingTest, CopyPutsTheBlockOnTheGridSquareUnderThePointer) {
  const Surface block = Part(Sheet(), 0, 0, 16);
  Surface expected = Sheet();
  expected.CopyRect(32, 16, 16, 16, block, 0, 0);
  form.Image3.MarkPainted();
  RightPressOnSheet(40, 20);
  EXPECT_EQ(Sheet(), expected);
  EXPECT_TRUE(form.Image3.NeedsPaint());
  EXPECT_EQ(std::pair(form.State.OrgX, form.State.OrgY), std::pair(0, 0));
  EXPECT_EQ(form.Label1.Caption, "X=0");
  EXPECT_EQ(form.Label2.Caption, "Y=0");
}

// 315 snaps to 312 on the 8 grid, and pixel (311, 311) keeps its pattern colour, so only the
// 8-pixel square is written.
TEST_F(StampingTest, TheTargetIsTheGridSquareOfTheEditSize) {
  form.State.EditSize = 8;
  const Surface block = Part(Sheet(), 0, 0, 8);
  form.Stamp(315, 315);
  EXPECT_EQ(Part(Sheet(), 312, 312, 8), block);
  EXPECT_EQ(Sheet().GetPixel(311, 311), PaletteColor((311 + 7 * 311) % 128));
}

// Of the black 16-block only x 1..3 of row 0 are not black, so the mask is white except at those
// three pixels.
TEST_F(StampingTest, MaskIsWhiteWhereTheBlockIsBlackAndBlackElsewhere) {
  Sheet().FillBlack(0, 0, 16, 16);
  Sheet().SetPixel(1, 0, kRed);
  Sheet().SetPixel(2, 0, kWhite);
  Sheet().SetPixel(3, 0, 0x000001);  // off the palette, yet not black
  Mode(form.MakeMask1);
  form.Stamp(64, 64);
  Surface expected(16, 16);
  expected.FillWhite(0, 0, 16, 16);
  expected.FillBlack(1, 0, 3, 1);
  EXPECT_EQ(Part(Sheet(), 64, 64, 16), expected);

  // The mask of that mask, stamped from a window placed on it, inverts it.
  form.State.OrgX = 64;
  form.State.OrgY = 64;
  form.Stamp(0, 0);
  Surface inverted(16, 16);
  inverted.FillWhite(1, 0, 3, 1);
  EXPECT_EQ(Part(Sheet(), 0, 0, 16), inverted);
}

// With OrgX 16 the block spans x 16..31 of a 24-wide sheet: x 16..23 are black and give white,
// while x 24..31 lie off the sheet and give black.
TEST_F(StampingTest, MaskReadsFromBeyondASmallSheetAsNotBlack) {
  Sheet().Resize(24, 24);  // all black
  form.State.OrgX = 16;
  Mode(form.MakeMask1);
  form.Stamp(0, 0);
  Surface expected(16, 16);
  expected.FillWhite(0, 0, 8, 16);
  EXPECT_EQ(Part(Sheet(), 0, 0, 16), expected);
}

// (5, 9) snaps to (0, 0), the source block itself: a copy leaves the sheet as it was, and a mask
// turns the black 4x4 corner white and the rest black.
TEST_F(StampingTest, StampingOntoTheSourceBlock) {
  const Surface before = Sheet();
  form.Stamp(5, 9);
  EXPECT_EQ(Sheet(), before);

  Sheet().FillBlack(0, 0, 4, 4);
  Mode(form.MakeMask1);
  form.Stamp(5, 9);
  Surface mask(16, 16);
  mask.FillWhite(0, 0, 4, 4);
  EXPECT_EQ(Part(Sheet(), 0, 0, 16), mask);
}

// The copy case expects blue at x 24..31, so the copy reads its source before writing. The mask
// case expects white there, because x 16..23 already hold the mask's black when they are read as
// the source of x 24..31.
TEST_F(StampingTest, PartlyOverlappingBlocks) {
  // The edit size is 16 but the window was chosen on the 8-pixel grid.
  struct Case {
    MenuItem* mode;
    Color left;   // x 16..23
    Color right;  // x 24..31
  };
  for (const Case& c : {Case{&form.F11, kRed, kBlue}, Case{&form.MakeMask1, kBlack, kWhite}}) {
    Sheet().FillWhite(0, 0, 320, 320);
    for (int y = 0; y < 16; ++y) {
      for (int x = 8; x < 32; ++x) Sheet().SetPixel(x, y, x < 16 ? kRed : kBlue);
    }
    form.State.OrgX = 8;
    Mode(*c.mode);
    form.Stamp(16, 0);
    for (int y = 0; y < 16; ++y) {
      for (int x = 16; x < 32; ++x) {
        ASSERT_EQ(Sheet().GetPixel(x, y), x < 24 ? c.left : c.right) << x << "," << y;
      }
    }
    EXPECT_EQ(Sheet().GetPixel(32, 0), kWhite);
  }
}

// The press at (100, 100) targets square (96, 96); the off-palette pixel lands as black, and (112,
// 96) keeps its pattern colour, so only 16 columns are written.
TEST_F(StampingTest, PasteLandsOnTheSquareAndTheWindowStaysWhereItWas) {
  Surface picture(16, 16);
  picture.FillWhite(0, 0, 16, 16);
  picture.SetPixel(3, 4, 0x123456);  // off the palette
  svc.clipboard = picture;
  Mode(form.Paste3);
  RightPressOnSheet(100, 100);
  Surface expected = picture;
  expected.SetPixel(3, 4, kBlack);
  EXPECT_EQ(Part(Sheet(), 96, 96, 16), expected);
  EXPECT_EQ(Sheet().GetPixel(112, 96), PaletteColor((112 + 7 * 96) % 128));
  EXPECT_EQ(std::pair(form.State.OrgX, form.State.OrgY), std::pair(0, 0));
  ExpectViewsShowTheWindow();
}

// Each failure leaves the sheet and the origin (64, 32) alone. An empty clipboard shows no
// message, a 321-wide picture gives the size message, and a failing clipboard gives an error box.
TEST_F(StampingTest, AFailedOrEmptyPasteStampStillRestoresTheWindow) {
  form.State.OrgX = 64;
  form.State.OrgY = 32;
  Mode(form.Paste3);
  const Surface before = Sheet();

  form.Stamp(200, 200);  // nothing on the clipboard
  EXPECT_TRUE(svc.messages.empty());

  svc.clipboard = Surface(321, 16);
  form.Stamp(200, 200);
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text, "Too big image.");

  svc.clipboard = Surface(16, 16);
  svc.clipboardFails = true;
  form.Deliver([&] { form.Stamp(200, 200); });
  ASSERT_EQ(svc.messages.size(), 2u);
  EXPECT_EQ(svc.messages[1].icon, MessageIcon::Error);

  EXPECT_EQ(Sheet(), before);
  EXPECT_EQ(std::pair(form.State.OrgX, form.State.OrgY), std::pair(64, 32));
  ExpectViewsShowTheWindow();
}

// A stamp at (8, 16) on the 8 grid writes inside the window at (0, 0), so the zoom view must be
// redrawn after it.
TEST_F(StampingTest, AStampOntoTheWindowShowsInTheZoomView) {
  form.State.EditSize = 8;
  for (MenuItem* mode : {&form.F11, &form.MakeMask1}) {
    Mode(*mode);
    form.Stamp(8, 16);
    ExpectViewsShowTheWindow();
  }
}

TEST_F(StampingTest, TheRightClickMenuMovesItsCheckAndSetsTheMode) {
  struct Case {
    MenuItem* item;
    int mode;
  };
  for (const Case& c : {Case{&form.MakeMask1, 2}, Case{&form.Paste3, 3}, Case{&form.F11, 1}}) {
    const Surface before = Sheet();
    form.Click(*c.item);
    EXPECT_EQ(form.State.RClickMode, c.mode);
    for (MenuItem* item : {&form.F11, &form.MakeMask1, &form.Paste3}) {
      EXPECT_EQ(item->Checked(), item == c.item) << item->Name;
    }
    EXPECT_EQ(Sheet(), before);
  }
}

TEST_F(StampingTest, UnknownModesOnlyRepaint) {
  const Surface before = Sheet();
  form.State.RClickMode = 4;
  form.Stamp(100, 100);
  EXPECT_EQ(Sheet(), before);
}

}  // namespace
}  // namespace quorvel::testing
