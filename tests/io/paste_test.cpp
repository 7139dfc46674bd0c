/*
 * Tests pasting a clipboard picture onto the sheet at OrgX. Each pixel becomes the palette
 * picture's sample for the first ColTable entry it matches exactly, or index 0 when it matches
 * none. Pictures over 320 pixels in either direction are refused with a message. A missing
 * clipboard picture does nothing, and an unreadable one is reported. The PasteTest fixture starts
 * from a white sheet, and ReferencePaste gives the pixel-by-pixel result that
 * WriteReducedToPalette must equal.
 */
#include <gtest/gtest.h>

#include <random>

#include "editor_fixture.h"
#include "io/import.h"

namespace quorvel::testing {
namespace {

// A picture of palette colours only, black (index 0) included, that differs
// from column to column and from row to row.
Surface PalettePattern(int width, int height) {
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    // (x + 3y) % 128 runs through every palette index: pixel (5, 7), for example, uses index 26.
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, PaletteColor((x + 3 * y) % 128));
  }
  return picture;
}

Surface Part(const Surface& from, int x, int y, int width, int height) {
  Surface part(width, height);
  part.CopyRect(0, 0, width, height, from, x, y);
  return part;
}

class PasteTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The white fill makes pasted black pixels show.
    Sheet().FillWhite(0, 0, 320, 320);
  }

  void Paste(const Surface& picture) {
    // The picture is put on the test clipboard before Paste1 is clicked.
    svc.clipboard = picture;
    form.Click(form.Paste1);
  }

  // The pixel-by-pixel paste: a scan of ColTable and a one-pixel copy from
  // the palette picture per pixel.
  void ReferencePaste(const Surface& picture, Surface& sheet, int left, int top) {
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        int index = 0;
        while (index < 128 && form.State.ColTable[index] != picture.GetPixel(x, y)) ++index;
        if (index == 128) index = 0;
        sheet.CopyRect(left + x, top + y, 1, 1, form.Image6.Picture, palette::SampleX(index),
                       palette::SampleY(index));
      }
    }
  }
};

TEST_F(PasteTest, TheFastWriteGivesThePixelByPixelResult) {
  // The fixed seed makes the random picture the same on every run.
  std::mt19937 random(7);
  Surface picture(320, 320);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      const Color palette = PaletteColor(static_cast<int>(random() % 128));
      // One pixel in four is just off the palette.
      picture.SetPixel(x, y, random() % 4 == 0 ? palette ^ 0x000100 : palette);
    }
  }
  struct Case {
    int sheetWidth, sheetHeight, left, top;
  };
  // The cases paste at the origin, near the right edge, with only 8 columns and rows on the sheet,
  // onto a 40 by 24 sheet, and at a negative offset that clips the left and top.
  for (const Case& c : {Case{320, 320, 0, 0}, Case{320, 320, 288, 96}, Case{320, 320, 312, 312},
                        Case{40, 24, 8, 0}, Case{320, 320, -5, -9}}) {
    Surface fast(c.sheetWidth, c.sheetHeight);
    fast.FillWhite(0, 0, c.sheetWidth, c.sheetHeight);
    Surface reference = fast;
    WriteReducedToPalette(picture, form.State, form.Image6.Picture, fast, c.left, c.top);
    ReferencePaste(picture, reference, c.left, c.top);
    EXPECT_EQ(fast, reference) << c.sheetWidth << "x" << c.sheetHeight << " at " << c.left << ","
                               << c.top;
  }
}

TEST_F(PasteTest, APictureOfThe320LimitCoversTheSheetAndTheViewsShowIt) {
  const Surface picture = PalettePattern(320, 320);
  Paste(picture);
  EXPECT_EQ(Sheet(), picture);  // opaque: the black pixels replaced the white ones
  EXPECT_TRUE(form.Image3.NeedsPaint());
  EXPECT_EQ(Preview(), Part(picture, 0, 0, 32, 32));
  // Cell (5, 7) shows index (5 + 3 * 7) % 128 = 26.
  EXPECT_EQ(ZoomCell(5, 7), ExpectedCell((5 + 21) % 128, 5, 7));
  EXPECT_TRUE(svc.messages.empty());
}

TEST_F(PasteTest, AtTheRightEdgeOnlyTheColumnsOnTheSheetLand) {
  const Surface picture = PalettePattern(320, 320);
  // With OrgX at 288, only the first 32 columns of the picture fall on the 320-wide sheet.
  form.State.OrgX = 288;
  Paste(picture);
  EXPECT_EQ(Part(Sheet(), 288, 0, 32, 320), Part(picture, 0, 0, 32, 320));
  Surface white(288, 320);
  white.FillWhite(0, 0, 288, 320);
  EXPECT_EQ(Part(Sheet(), 0, 0, 288, 320), white);
  EXPECT_EQ(Preview(), Part(picture, 0, 0, 32, 32));
}

TEST_F(PasteTest, PicturesOverTheLimitAreRefusedAndChangeNothing) {
  const Surface before = Sheet();
  const Surface zoomBefore = Zoom();
  for (auto [width, height] :
       {std::pair(321, 1), std::pair(1, 321), std::pair(321, 320), std::pair(320, 321)}) {
    svc.messages.clear();
    Paste(PalettePattern(width, height));
    ASSERT_EQ(svc.messages.size(), 1u) << width << "x" << height;
    EXPECT_EQ(svc.messages[0].text, "Too big image.");
    EXPECT_EQ(svc.messages[0].caption, "error");
    EXPECT_EQ(svc.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(svc.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(Sheet(), before);
    EXPECT_EQ(Zoom(), zoomBefore);
  }
}

TEST_F(PasteTest, CopyAllThenPasteGivesAPaletteSheetBackUnchanged) {
  const Surface picture = PalettePattern(320, 320);
  Sheet() = picture;
  form.Click(form.Copy1);
  EXPECT_EQ(svc.clipboard, picture);
  EXPECT_EQ(Sheet(), picture);
  Sheet().FillWhite(0, 0, 320, 320);
  form.Click(form.Paste1);
  EXPECT_EQ(Sheet(), picture);
}

TEST_F(PasteTest, CopyAllOfASheetOverTheLimitCannotBePastedBack) {
  Sheet().Resize(330, 320);
  // Copy1 copies the whole 330-wide sheet, which is then over the limit for pasting.
  form.Click(form.Copy1);
  ASSERT_EQ(svc.clipboard->Width(), 330);
  form.Click(form.Paste1);
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text, "Too big image.");
}

TEST_F(PasteTest, ColoursNotExactlyOnThePaletteBecomeBlack) {
  Surface picture(4, 1);
  picture.SetPixel(0, 0, 0xFF0001);  // next to palette red
  picture.SetPixel(1, 0, 0xFEFEFE);  // next to white
  picture.SetPixel(2, 0, 0xFF0000);
  picture.SetPixel(3, 0, 0x790026);  // listed twice in the palette
  Paste(picture);
  EXPECT_EQ(Sheet().GetPixel(0, 0), kBlack);
  EXPECT_EQ(Sheet().GetPixel(1, 0), kBlack);
  EXPECT_EQ(Sheet().GetPixel(2, 0), 0xFF0000u);
  EXPECT_EQ(Sheet().GetPixel(3, 0), 0x790026u);
  // Pixel (4, 0) is outside the 4-pixel-wide picture and stays white.
  EXPECT_EQ(Sheet().GetPixel(4, 0), kWhite);
}

TEST_F(PasteTest, APasteOntoASmallerSheetWritesWhatFallsOnItAndKeepsItsSize) {
  Sheet().Resize(40, 24);
  form.State.OrgX = 8;
  const Surface picture = PalettePattern(64, 64);
  Paste(picture);
  EXPECT_EQ(Sheet().Width(), 40);
  EXPECT_EQ(Sheet().Height(), 24);
  EXPECT_EQ(Part(Sheet(), 8, 0, 32, 24), Part(picture, 0, 0, 32, 24));
  EXPECT_EQ(Part(Sheet(), 0, 0, 8, 24), Surface(8, 24));  // Resize left it black
}

TEST_F(PasteTest, WithoutAPictureOnTheClipboardNothingHappens) {
  const Surface before = Sheet();
  // Marking the view painted first means NeedsPaint below shows whether the paste asked for a
  // repaint.
  form.Image3.MarkPainted();
  form.Click(form.Paste1);
  EXPECT_EQ(Sheet(), before);
  EXPECT_FALSE(form.Image3.NeedsPaint());
  EXPECT_TRUE(svc.messages.empty());
}

TEST_F(PasteTest, AClipboardThatCannotBeReadIsReportedAndNothingIsWritten) {
  const Surface before = Sheet();
  svc.clipboard = PalettePattern(16, 16);
  // The clipboard holds a picture, but reading it fails.
  svc.clipboardFails = true;
  form.Click(form.Paste1);
  EXPECT_EQ(Sheet(), before);
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(svc.messages[0].caption, "quorvel");
}

}  // namespace
}  // namespace quorvel::testing
