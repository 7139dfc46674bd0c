/*
 * Tests how presses on the palette view (Image2) choose the left or right button's colour. The
 * view is a grid of 16 columns and 8 rows of 12 x 12 swatches, 192 x 96 pixels, and a press
 * records the index and the swatch's top-left corner for the pressed button only. Left and Right
 * read that state back, and ExpectIndicatorHalf compares that button's half of the indicator with
 * the swatch cell cut from the palette picture. The fixture starts with the left colour at index
 * 15 and the right at index 0.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace quorvel::testing {
namespace {

class PalettePickerTest : public EditorTest {
 protected:
  struct Colour {
    int index, x, y;
    bool operator==(const Colour&) const = default;
  };
  Colour Left() const { return {form.State.LeftCol, form.State.LeftColX, form.State.LeftColY}; }
  Colour Right() const { return {form.State.RightCol, form.State.RightColX, form.State.RightColY}; }

  // The indicator half at `left` must show the whole 12 x 12 swatch cell of `index`.
  void ExpectIndicatorHalf(int left, int index) {
    Surface half(12, 12);
    half.CopyRect(0, 0, 12, 12, form.Image5.Picture, left, 0);
    Surface swatch(12, 12);
    // Index 50, for example, sits in column 50 % 16 = 2 and row 50 / 16 = 3, so its cell starts at
    // (24, 36).
    swatch.CopyRect(0, 0, 12, 12, form.Image6.Picture, 12 * (index % 16), 12 * (index / 16));
    EXPECT_EQ(half, swatch) << "indicator at x " << left << ", index " << index;
    EXPECT_EQ(half.GetPixel(5, 5), PaletteColor(index));
  }
};

TEST_F(PalettePickerTest, APressChoosesTheSwatchUnderThePointerForThatButtonOnly) {
  struct Case {
    int x, y, index, swatchX, swatchY;
  };
  // Lines belong to the swatch right of and below them; the last pixel is index 127.
  const Case cases[] = {{0, 0, 0, 0, 0},
                        {191, 95, 127, 180, 84},
                        {12, 11, 1, 12, 0},
                        {11, 12, 16, 0, 12},
                        {100, 50, 72, 96, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "press at " << c.x << ", " << c.y);
    const Colour chosen{c.index, c.swatchX, c.swatchY};

    const Colour rightBefore = Right();
    form.Image2MouseDown(MouseButton::Left, {}, c.x, c.y);
    EXPECT_EQ(Left(), chosen);
    EXPECT_EQ(Right(), rightBefore);
    ExpectIndicatorHalf(0, c.index);

    // Index 15 is the last swatch of row 0, hence (180, 0) for the left colour after the right
    // press.
    form.SetButtonColour(MouseButton::Left, 15);
    form.Image2MouseDown(MouseButton::Right, {}, c.x, c.y);
    EXPECT_EQ(Right(), chosen);
    EXPECT_EQ((Left()), (Colour{15, 180, 0}));
    ExpectIndicatorHalf(12, c.index);
    ExpectIndicatorHalf(0, 15);
  }
}

TEST_F(PalettePickerTest, ModifiersAreIgnoredAndOtherButtonsDoNothing) {
  ShiftState everything;
  everything.Shift = everything.Ctrl = everything.Alt = everything.Double = true;
  form.Image2MouseDown(MouseButton::Left, everything, 13, 13);
  EXPECT_EQ(Left(), (Colour{17, 12, 12}));

  const Surface indicator = form.Image5.Picture;
  for (MouseButton button : {MouseButton::Middle, MouseButton::Other}) {
    form.Image2MouseDown(button, {}, 40, 40);
    form.SetButtonColour(button, 40);
  }
  EXPECT_EQ(Left(), (Colour{17, 12, 12}));
  EXPECT_EQ(Right(), (Colour{0, 0, 0}));
  EXPECT_EQ(form.Image5.Picture, indicator);
}

TEST_F(PalettePickerTest, ChoosingAColourRepaintsTheIndicatorAndNothingElse) {
  form.Image1.MarkPainted();
  form.Image3.MarkPainted();
  form.Image5.MarkPainted();
  form.Image8.MarkPainted();
  const Surface zoom = Zoom(), sheet = Sheet(), preview = Preview();

  form.Image2MouseDown(MouseButton::Right, {}, 30, 30);

  EXPECT_TRUE(form.Image5.NeedsPaint());
  EXPECT_FALSE(form.Image1.NeedsPaint());
  EXPECT_FALSE(form.Image3.NeedsPaint());
  EXPECT_FALSE(form.Image8.NeedsPaint());
  EXPECT_EQ(Zoom(), zoom);
  EXPECT_EQ(Sheet(), sheet);
  EXPECT_EQ(Preview(), preview);
}

// A second button pressed while the first still holds the capture arrives
// with the pointer possibly far outside the view.
TEST_F(PalettePickerTest, APressFromOutsideTheViewChoosesNothing) {
  const Surface indicator = form.Image5.Picture;
  // Each point is one step past an edge of the 192 x 96 view, or far outside it; none may change
  // either colour.
  for (auto [x, y] : {std::pair{-1, 10}, {192, 10}, {10, -1}, {10, 96}, {300, 200}, {-13, -13}}) {
    form.Image2MouseDown(MouseButton::Left, {}, x, y);
    form.Image2MouseDown(MouseButton::Right, {}, x, y);
  }
  EXPECT_EQ(Left(), (Colour{15, 180, 0}));
  EXPECT_EQ(Right(), (Colour{0, 0, 0}));
  EXPECT_EQ(form.Image5.Picture, indicator);
}

TEST_F(PalettePickerTest, APressOnTheFormReachesThePaletteView) {
  // The form passes the press on in coordinates relative to Image2: (25, 37) is column 2, row 3,
  // index 50.
  form.MouseDown(MouseButton::Left, {}, form.Image2.Left + 25, form.Image2.Top + 37);
  EXPECT_EQ(Left(), (Colour{50, 24, 36}));
  ExpectIndicatorHalf(0, 50);
}

}  // namespace
}  // namespace quorvel::testing
