/*
 * Checks what a freshly created editor holds: the colour table sampled from the 192x104 palette
 * picture Image6, the start values of EditorState, and a black 320x320 document with no file. It
 * also checks the palette and indicator views and the registered cursors. The display-depth test
 * builds its own services and form per case to see when the colour-depth warning appears. The last
 * test checks which parts of the state Shoki resets.
 */
#include <gtest/gtest.h>

#include "app/display_depth.h"
#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

using StartupTest = EditorTest;

TEST_F(StartupTest, ColTableIsSampledFromThePalettePicture) {
  EXPECT_EQ(form.State.ColTable, tools::kPaletteColors);
  EXPECT_EQ(form.Image6.Picture.Width(), 192);
  EXPECT_EQ(form.Image6.Picture.Height(), 104);
}

TEST_F(StartupTest, TheStateHasItsStartValues) {
  const EditorState& s = form.State;
  EXPECT_EQ(s.OrgX, 0);
  EXPECT_EQ(s.OrgY, 0);
  EXPECT_EQ(s.LeftCol, 15);
  EXPECT_EQ(s.LeftColX, 180);
  EXPECT_EQ(s.LeftColY, 0);
  EXPECT_EQ(s.RightCol, 0);
  EXPECT_EQ(s.RightColX, 0);
  EXPECT_EQ(s.RightColY, 0);
  EXPECT_EQ(s.EditSize, 16);
  EXPECT_EQ(s.AnimCount, 2);
  EXPECT_EQ(s.AnimFrame, 0);
  EXPECT_EQ(s.RClickMode, 1);
}

TEST_F(StartupTest, TheWindowShowsABlackDocumentWithoutAFile) {
  EXPECT_EQ(form.Caption, "Quorvel");
  EXPECT_EQ(form.SaveDialog1.FileName, "*.bmp");
  EXPECT_EQ(form.Label1.Caption, "X=0");
  EXPECT_EQ(form.Label2.Caption, "Y=0");
  EXPECT_EQ(Sheet(), Surface(320, 320));
  EXPECT_EQ(form.Image4.Picture, Surface(320, 32));
  EXPECT_EQ(Preview(), Surface(32, 32));
  EXPECT_EQ(std::pair(form.Image7.Left, form.Image7.Top), std::pair(272, 8));
  EXPECT_TRUE(svc.messages.empty());
}

// Only the first 96 of Image6's 104 rows are compared with the palette view Image2.
TEST_F(StartupTest, ThePaletteViewAndTheIndicatorShowTheSwatches) {
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 192; ++x) {
      ASSERT_EQ(form.Image2.Picture.GetPixel(x, y), form.Image6.Picture.GetPixel(x, y));
    }
  }
  const Surface& indicator = form.Image5.Picture;
  EXPECT_EQ(indicator.GetPixel(0, 0), kBlack);  // the swatch's own lines come along
  EXPECT_EQ(indicator.GetPixel(1, 1), kWhite);
  EXPECT_EQ(indicator.GetPixel(11, 11), kWhite);
  EXPECT_EQ(indicator.GetPixel(13, 1), kBlack);
}

TEST_F(StartupTest, CursorsAreRegisteredAndGivenToTheViews) {
  for (int number : {1, 2, 3}) EXPECT_TRUE(form.Cursors.contains(number));
  EXPECT_EQ(form.Cursors[1].HotX, 14);
  EXPECT_EQ(form.Cursors[1].HotY, 15);
  EXPECT_EQ(form.Cursors[3].At(0, 15), CursorShape::Pixel::Invert);
  EXPECT_EQ(form.Image1.Cursor, 3);
  EXPECT_EQ(form.Image2.Cursor, 2);
}

// Text that reads as a number below 16 warns, including negative numbers and "  +8bits" with
// leading spaces, a sign and trailing letters. Sixteen and up, missing text, empty text, 0,
// letters and a 40-digit run of nines do not warn.
TEST(DisplayDepthTest, WarnsBelowSixteenBitsAndOnlyThen) {
  struct Case {
    std::optional<std::string> text;
    bool warns;
  };
  for (const Case& c : std::initializer_list<Case>{{"8", true},
                                                   {"4", true},
                                                   {"15", true},
                                                   {"-8", true},
                                                   {"  +8bits", true},
                                                   {"16", false},
                                                   {"24", false},
                                                   {"32", false},
                                                   {std::nullopt, false},
                                                   {"", false},
                                                   {"0", false},
                                                   {"abc", false},
                                                   {std::string(40, '9'), false}}) {
    // Each case builds its own services and form and calls FormCreate itself, so the message count
    // belongs to that start-up alone.
    FakeServices svc;
    svc.depthText = c.text;
    TForm1 form(svc);
    form.FormCreate();
    ASSERT_EQ(svc.messages.size(), c.warns ? 1u : 0u) << c.text.value_or("(missing)");
    if (c.warns) {
      EXPECT_EQ(svc.messages[0].text, "必ず65536色以上にしてください");
      EXPECT_EQ(svc.messages[0].caption, "Quorvel");
      EXPECT_EQ(svc.messages[0].icon, MessageIcon::None);
      EXPECT_EQ(form.Caption, "Quorvel");  // start-up went on
    }
  }
}

// Shoki keeps the left colour, edit size, strip picture, labels and the sheet's 400x400 size. It
// resets OrgX and the caption and blackens only pixels with both x and y below 320.
TEST_F(StartupTest, ResetKeepsColoursModesAndStripButBlackensOnlyTheTopLeft320) {
  form.State.LeftCol = 9;
  form.State.EditSize = 8;
  form.Image4.Picture.FillWhite(0, 0, 32, 32);
  form.Label1.Caption = "X=96";
  Sheet().Resize(400, 400);
  Sheet().FillWhite(0, 0, 400, 400);
  form.State.OrgX = 96;
  form.Caption = "Quorvel - a.bmp";
  form.Shoki();
  EXPECT_EQ(form.State.LeftCol, 9);
  EXPECT_EQ(form.State.EditSize, 8);
  EXPECT_EQ(form.State.OrgX, 0);
  EXPECT_EQ(form.Image4.Picture.GetPixel(5, 5), kWhite);
  EXPECT_EQ(form.Label1.Caption, "X=96");
  EXPECT_EQ(form.Caption, "Quorvel");
  EXPECT_EQ(Sheet().Width(), 400);
  EXPECT_EQ(Sheet().GetPixel(319, 319), kBlack);
  EXPECT_EQ(Sheet().GetPixel(320, 5), kWhite);
  EXPECT_EQ(Sheet().GetPixel(5, 320), kWhite);
}

}  // namespace
}  // namespace quorvel::testing
