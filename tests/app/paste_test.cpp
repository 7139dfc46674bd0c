/*
 * Tests pasting a picture onto the sheet from the clipboard (Paste1) and from a file (Paste2), and
 * checks WriteReducedToPalette against a pixel-by-pixel reference. Each pasted pixel becomes the
 * first palette entry whose colour equals it, or index 0 if there is none. It is written as
 * whatever the palette picture shows at that entry's sample point. The paste lands at the window
 * origin OrgX, OrgY and is cut at the sheet's edges, and pictures wider or taller than 320 are
 * refused. FilePasteTest also checks that a file paste leaves the document's name and caption
 * alone.
 */
#include <gtest/gtest.h>

#include <random>

#include "changed_tiles.h"
#include "editor_fixture.h"
#include "io/bmp/bmp_codec.h"
#include "io/import.h"
#include "io/png/png_codec.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// A picture of palette colours only, black (index 0) included, that differs
// from column to column and from row to row.
Surface PalettePattern(int width, int height) {
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    // Neighbouring columns differ by one index and rows by three, so (5, 7) holds index 5 + 21 =
    // 26 and (0, 0) is black.
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, PaletteColor((x + 3 * y) % 128));
  }
  return picture;
}

Surface Part(const Surface& from, int x, int y, int width, int height) {
  Surface part(width, height);
  part.CopyRect(0, 0, width, height, from, x, y);
  return part;
}

// The pixel-by-pixel paste: a scan of ColTable and a one-pixel copy from the
// palette picture per pixel.
void ReferencePaste(const Surface& picture, const ColourTable& table, const Surface& palettePicture,
                    Surface& sheet, int left, int top) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      // The scan stops at the first match, so a colour listed twice takes its lower index.
      int index = 0;
      while (index < 128 && table[index] != picture.GetPixel(x, y)) ++index;
      if (index == 128) index = 0;
      // The pixel comes from the palette picture at the index's sample point, not from the table,
      // so a sample point showing another colour shows up in the result.
      sheet.CopyRect(left + x, top + y, 1, 1, palettePicture, palette::SampleX(index),
                     palette::SampleY(index));
    }
  }
}

// Pastes `picture` both ways onto white sheets of the given size and compares.
void ExpectTheReferenceResult(const Surface& picture, const EditorState& state,
                              const Surface& palettePicture, int sheetWidth, int sheetHeight,
                              int left, int top) {
  Surface fast(sheetWidth, sheetHeight);
  fast.FillWhite(0, 0, sheetWidth, sheetHeight);
  Surface reference = fast;
  // The generation taken before the write lets ChangedTiles report which tiles the fast write
  // touched; these must be exactly the tiles the picture's rectangle covers.
  const std::uint64_t since = fast.Generation();
  WriteReducedToPalette(picture, state, palettePicture, fast, left, top);
  ReferencePaste(picture, state.ColTable, palettePicture, reference, left, top);
  EXPECT_EQ(fast, reference) << sheetWidth << "x" << sheetHeight << " at " << left << "," << top;
  EXPECT_EQ(ChangedTiles(fast, since),
            TilesCovered(fast, left, top, picture.Width(), picture.Height()))
      << sheetWidth << "x" << sheetHeight << " at " << left << "," << top;
}

// Pixels drawn from `colours`, one in four changed to a colour next to it.
Surface Scatter(std::mt19937& random, const ColourTable& colours, int width, int height) {
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color colour = colours[random() % 128];
      // XOR with 0x000100 flips the lowest green bit, giving a colour one step from a table colour
      // for about one pixel in four. The reference turns it to index 0 unless the table also holds
      // it.
      picture.SetPixel(x, y, random() % 4 == 0 ? colour ^ 0x000100 : colour);
    }
  }
  return picture;
}

class PasteTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A white start makes pixels reduced to black visible and shows which area a paste left alone.
    Sheet().FillWhite(0, 0, 320, 320);
  }

  void Paste(const Surface& picture) {
    svc.clipboard = picture;
    form.Click(form.Paste1);
  }
};

TEST_F(PasteTest, TheFastWriteGivesThePixelByPixelResult) {
  std::mt19937 random(7);
  const Surface picture = Scatter(random, form.State.ColTable, 320, 320);
  struct Case {
    int sheetWidth, sheetHeight, left, top;
  };
  // The cases are the whole sheet, a paste spilling past the right and bottom edges, one with only
  // an 8 x 8 corner on the sheet, a 40 x 24 sheet, and a negative origin that cuts the top and
  // left.
  for (const Case& c : {Case{320, 320, 0, 0}, Case{320, 320, 288, 96}, Case{320, 320, 312, 312},
                        Case{40, 24, 8, 0}, Case{320, 320, -5, -9}}) {
    ExpectTheReferenceResult(picture, form.State, form.Image6.Picture, c.sheetWidth, c.sheetHeight,
                             c.left, c.top);
  }
}

// Tables with many colours sharing hash slots, and a colour listed twice whose
// second sample point shows something else: the first index must win.
TEST(ImportTest, AnyColourTableGivesTheScansAnswers) {
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    EditorState state;
    // ColLookup.Build runs only after every change to the table, including the duplicate at index
    // 70.
    for (Color& c : state.ColTable) c = random() & 0xFFFFFF;
    state.ColTable[70] = state.ColTable[5];
    state.ColLookup.Build(state.ColTable);
    Surface palettePicture(palette::kPictureWidth, palette::kPictureHeight);
    for (int i = 0; i < 128; ++i) {
      palettePicture.SetPixel(palette::SampleX(i), palette::SampleY(i), state.ColTable[i]);
    }
    // Index 70 repeats index 5's colour, but its sample point now shows 0x123456, so a write that
    // picked 70 over the first index, 5, would differ from the reference.
    palettePicture.SetPixel(palette::SampleX(70), palette::SampleY(70), 0x123456);
    ExpectTheReferenceResult(Scatter(random, state.ColTable, 64, 64), state, palettePicture, 64, 64,
                             0, 0);
  }
}

TEST_F(PasteTest, APictureOfThe320LimitCoversTheSheetAndTheViewsShowIt) {
  const Surface picture = PalettePattern(320, 320);
  Paste(picture);
  EXPECT_EQ(Sheet(), picture);  // opaque: the black pixels replaced the white ones
  EXPECT_TRUE(form.Image3.NeedsPaint());
  // With OrgX and OrgY at 0 the preview shows the sheet's top-left 32 x 32, and zoom cell (5, 7)
  // holds index (5 + 3 * 7) % 128 = 26.
  EXPECT_EQ(Preview(), Part(picture, 0, 0, 32, 32));
  EXPECT_EQ(ZoomCell(5, 7), ExpectedCell((5 + 21) % 128, 5, 7));
  EXPECT_TRUE(svc.messages.empty());
}

TEST_F(PasteTest, AtTheRightEdgeOnlyTheColumnsOnTheSheetLand) {
  const Surface picture = PalettePattern(320, 320);
  // The paste lands at the window's left edge, x 288, so only 320 - 288 = 32 of its columns fit on
  // the sheet.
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
  // One pixel over the limit in either direction is enough to be refused; 320 itself is accepted,
  // as the test before shows.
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
  // Though listed twice, 0x790026 comes back as itself; the picture is 4 wide, so (4, 0) keeps the
  // white from SetUp.
  EXPECT_EQ(Sheet().GetPixel(3, 0), 0x790026u);
  EXPECT_EQ(Sheet().GetPixel(4, 0), kWhite);
}

TEST_F(PasteTest, APasteOntoASmallerSheetWritesWhatFallsOnItAndKeepsItsSize) {
  Sheet().Resize(40, 24);
  // The sheet is 40 x 24, so from x 8 only 32 columns and 24 rows of the 64 x 64 picture land, and
  // the sheet is not grown.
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
  form.Image3.MarkPainted();
  // The fixture's clipboard holds no picture here, so Paste does nothing: no message and no
  // repaint of Image3.
  form.Click(form.Paste1);
  EXPECT_EQ(Sheet(), before);
  EXPECT_FALSE(form.Image3.NeedsPaint());
  EXPECT_TRUE(svc.messages.empty());
}

TEST_F(PasteTest, AClipboardThatCannotBeReadIsReportedAndNothingIsWritten) {
  const Surface before = Sheet();
  svc.clipboard = PalettePattern(16, 16);
  svc.clipboardFails = true;
  form.Click(form.Paste1);
  EXPECT_EQ(Sheet(), before);
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(svc.messages[0].caption, "quorvel");
}

class FilePasteTest : public PasteTest {
 protected:
  void SetUp() override {
    PasteTest::SetUp();
    form.Caption = "doc.bmp - Quorvel";
    // A named document: a file paste is not an Open, so the caption and the file name must stay as
    // set here.
    form.SaveDialog1.FileName = "/home/user/doc.bmp";
  }

  void ExpectTheDocumentKeepsItsName() {
    EXPECT_EQ(form.Caption, "doc.bmp - Quorvel");
    EXPECT_EQ(form.SaveDialog1.FileName, "/home/user/doc.bmp");
  }

  TempFolder folder;
};

TEST_F(FilePasteTest, TheChosenFileLandsAtTheWindow) {
  const Surface picture = PalettePattern(40, 20);
  WriteBytes(folder / "in.bmp", EncodeBmp24(picture));
  svc.dialogAnswers.push_back(folder / "in.bmp");
  form.State.OrgX = 32;
  form.State.OrgY = 64;
  form.Click(form.Paste2);
  ASSERT_EQ(svc.dialogs.size(), 1u);
  EXPECT_EQ(svc.dialogs[0].kind, DialogKind::Open);
  EXPECT_EQ(svc.dialogs[0].title, "Open?");
  EXPECT_EQ(svc.dialogs[0].fileNameShown, "*.bmp");
  EXPECT_EQ(Part(Sheet(), 32, 64, 40, 20), picture);
  // Column 72 is 32 + 40, one past the pasted picture, and keeps the white from SetUp.
  EXPECT_EQ(Sheet().GetPixel(72, 64), kWhite);
  EXPECT_EQ(Preview(), Part(Sheet(), 32, 64, 32, 32));
  EXPECT_TRUE(svc.messages.empty());
  ExpectTheDocumentKeepsItsName();
}

TEST_F(FilePasteTest, APngFileLandsLikeABmp) {
  const Surface picture = PalettePattern(24, 17);
  const PngBytes png = EncodePng(picture);
  WriteBytes(folder / "in.png", Bytes(png.Bytes().begin(), png.Bytes().end()));
  svc.dialogAnswers.push_back(folder / "in.png");
  form.State.OrgX = 8;
  form.State.OrgY = 16;
  form.Click(form.Paste2);
  EXPECT_TRUE(svc.messages.empty());
  EXPECT_EQ(Part(Sheet(), 8, 16, 24, 17), picture);
  ExpectTheDocumentKeepsItsName();
}

TEST_F(FilePasteTest, ACancelledOrFailedFilePasteChangesNothing) {
  WriteBytes(folder / "wide.bmp", EncodeBmp24(PalettePattern(321, 4)));
  WriteBytes(folder / "junk.bmp", Bytes(200, 0x42));
  // Headers alone: a picture too big by its header is refused before its
  // pixels are read, so these get the paste's message, not a read error.
  const Bytes wide = EncodeBmp24(PalettePattern(321, 4));
  // The first 54 bytes are the BMP file and info headers, which hold the 321 width; the first 33
  // bytes of a PNG are its signature and IHDR chunk, which hold the 400 height.
  WriteBytes(folder / "wide-header.bmp", Bytes(wide.begin(), wide.begin() + 54));
  const PngBytes tall = EncodePng(PalettePattern(1, 400));
  WriteBytes(folder / "tall-header.png", Bytes(tall.Bytes().begin(), tall.Bytes().begin() + 33));
  struct Case {
    // No answer stands for a cancelled dialog; missing.bmp is never written, and a message of *
    // accepts any text.
    std::optional<std::string> answer;
    std::string message;  // empty for none
    MessageIcon icon;
  };
  for (const Case& c : {Case{std::nullopt, "", MessageIcon::None},
                        Case{folder / "wide.bmp", "Too big image.", MessageIcon::None},
                        Case{folder / "wide-header.bmp", "Too big image.", MessageIcon::None},
                        Case{folder / "tall-header.png", "Too big image.", MessageIcon::None},
                        Case{folder / "junk.bmp", "*", MessageIcon::Error},
                        Case{folder / "missing.bmp", "*", MessageIcon::Error}}) {
    const std::string name = c.answer.value_or("cancel");
    const Surface before = Sheet();
    const Surface zoomBefore = Zoom();
    svc.messages.clear();
    svc.dialogAnswers.push_back(c.answer);
    form.Click(form.Paste2);
    EXPECT_EQ(Sheet(), before) << name;
    EXPECT_EQ(Zoom(), zoomBefore) << name;
    ExpectTheDocumentKeepsItsName();
    if (c.message.empty()) {
      EXPECT_TRUE(svc.messages.empty()) << name;
      continue;
    }
    ASSERT_EQ(svc.messages.size(), 1u) << name;
    if (c.message != "*") {
      EXPECT_EQ(svc.messages[0].text, c.message);
    }
    EXPECT_EQ(svc.messages[0].icon, c.icon) << name;
  }
}

}  // namespace
}  // namespace quorvel::testing
