/*
 * Drives the editor form's export dialog from start to finish and reads the written files back
 * with Pillow. ExportTest draws three frames with the pen, captures each into the animation strip
 * and keeps the pictures it expects. Export queues one answer for the export dialog and one for
 * the save dialog, then clicks Export1, and the services hand out those answers in order.
 * ExpectShows checks every decoded pixel against the expected picture scaled up, with black as
 * see-through when transparency was asked. The cases cover frame timing, remembered choices,
 * refused names, an all-black strip, sprite-sheet data, failed writes and indexed output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "file_size_limit.h"
#include "ordinary_user.h"
#include "pillow_reader.h"
#include "sheet_data_check.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

using What = ExportChoices::What;

// Palette indices and the window pixels each of three frames is drawn with.
struct Dot {
  // index is the palette index drawn, and col and row the window cell it goes to.
  int index, col, row;
};
// Frame 3 has index 96 twice side by side, at (2, 3) and (3, 3); its last dot is the one the undo
// check expects to vanish.
const std::vector<Dot> kFrameDots[] = {
    {{9, 0, 0}, {9, 31, 31}, {40, 5, 7}},
    {{40, 1, 0}, {96, 31, 0}},
    {{9, 0, 31}, {40, 16, 16}, {96, 2, 3}, {96, 3, 3}},
};

class ExportTest : public EditorTest {
 protected:
  // Draws each frame with the pen on a black window, captures it into the
  // next strip cell and keeps the picture the test expects of it.
  void DrawThreeFrames() {
    for (int k = 0; k < 3; ++k) {
      // Each frame starts from a black window, so dots of an earlier frame cannot carry into the
      // next capture.
      Sheet().FillBlack(0, 0, 32, 32);
      Surface& expected = frames.emplace_back(32, 32);
      for (const Dot& d : kFrameDots[k]) {
        form.SetButtonColour(MouseButton::Left, d.index);
        // 8 * col + 3 lands inside the zoom cell of (col, row); the up event ends the press before
        // the next colour is set.
        form.Image1MouseDown(MouseButton::Left, {}, 8 * d.col + 3, 8 * d.row + 3);
        form.Image1MouseUp(MouseButton::Left, {}, 8 * d.col + 3, 8 * d.row + 3);
        expected.SetPixel(d.col, d.row, PaletteColor(d.index));
      }
      // A press at x 32 * k + 5 falls in strip cell k: 5, 37 and 69 for the three frames.
      form.Image4MouseDown(MouseButton::Left, {}, 32 * k + 5, 5);
    }
    // The click on N31 comes after all the captures; the animation exports that follow carry three
    // frames.
    form.Click(form.N31);
  }

  void Export(const ExportChoices& choices, const std::string& path) {
    // The export dialog's answer is queued before the save dialog's, the order in which the two
    // dialogs open.
    svc.exportAnswers.push_back(choices);
    svc.dialogAnswers.push_back(path);
    form.Click(form.Export1);
  }

  // Every pixel Pillow shows against the expected picture enlarged.
  static void ExpectShows(const PillowFrame& shown, const Surface& expected, int scale,
                          bool transparent) {
    // The decoded size must be the picture's size times the scale, or the pixel loop would read
    // past the expected picture.
    ASSERT_EQ(shown.width, expected.Width() * scale);
    ASSERT_EQ(shown.height, expected.Height() * scale);
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        // x / scale maps each enlarged pixel back to its source: at scale 3, decoded x 0..2 all
        // read expected x 0.
        const Color colour = expected.GetPixel(x / scale, y / scale);
        // RGBA takes four bytes a pixel, row after row; the row is widened to size_t before the
        // multiply.
        const std::uint8_t* p = &shown.rgba[4 * (static_cast<std::size_t>(y) * shown.width + x)];
        const bool clear = transparent && colour == kBlack;
        // Under transparency a black pixel needs only alpha 0, whatever its colour bytes; every
        // other pixel must be opaque with the exact colour.
        wrong += clear ? p[3] != 0 : (p[3] != 255 || Rgb(p[0], p[1], p[2]) != colour);
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels that differ";
  }

  // Each test writes into its own temporary folder; folder / name gives a path inside it.
  TempFolder folder;
  std::vector<Surface> frames;
};

TEST_F(ExportTest, DrawnFramesBecomeAnAnimationThatPlaysThemForeverAndTheDocumentStaysAsItWas) {
  DrawThreeFrames();
  const std::string caption = form.Caption;
  const std::string saveName = form.SaveDialog1.FileName;
  const Surface sheet = Sheet();
  const std::string path = folder / "anim.gif";

  // Scale 3 with transparent black.
  Export({What::Animation, 3, true}, path);

  EXPECT_TRUE(svc.messages.empty()) << svc.messages.at(0).text;
  ASSERT_EQ(svc.exportDialogs.size(), 1u);
  EXPECT_EQ(svc.exportDialogs[0].frameCount, 3);
  // All three frames share 128 ms, so the dialog shows one pace; in the GIF that becomes 13
  // hundredths, read back as 130 ms.
  EXPECT_EQ(svc.exportDialogs[0].frameMilliseconds, 128);
  ASSERT_EQ(svc.dialogs.size(), 1u);
  EXPECT_EQ(svc.dialogs[0].title, "Export?");
  const PillowPicture shown = ReadWithPillow(path);
  // A loop count of 0 makes the GIF repeat forever.
  EXPECT_EQ(shown.loop, 0);
  ASSERT_EQ(shown.frames.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k + 1));
    EXPECT_EQ(shown.frames[k].duration, 130);
    ExpectShows(shown.frames[k], frames[k], 3, true);
  }
  // An export is not a save: the title, the save name and the sheet stay as they were.
  EXPECT_EQ(form.Caption, caption);
  EXPECT_EQ(form.SaveDialog1.FileName, saveName);
  EXPECT_EQ(Sheet(), sheet);
  // The next undo takes back the last pen dot, not the export.
  const Dot& last = kFrameDots[2].back();
  // The undo removes the last dot, index 96 at (3, 3), while its twin at (2, 3) from the step
  // before stays; the export added no undo step of its own.
  form.Click(form.Undo1);
  EXPECT_EQ(Sheet().GetPixel(last.col, last.row), kBlack);
  EXPECT_EQ(Sheet().GetPixel(2, 3), PaletteColor(96));
}

TEST_F(ExportTest, AnAnimationPlaysEachFrameForItsOwnTime) {
  DrawThreeFrames();
  // Frames 1 to 3 get 24, 125 and 10000 ms; the remaining six times belong to frames that are not
  // played.
  svc.timingAnswers.push_back(FrameDurations{24, 125, 10000, 50, 50, 50, 50, 50, 50});
  form.Click(form.Timing1);
  // A GIF counts hundredths of a second: the nearest, and never fewer than 2.
  const struct {
    const char* name;
    std::vector<int> shown;
  } cases[] = {{"timed.gif", {20, 130, 10000}}, {"timed.webp", {24, 125, 10000}}};
  // In the GIF, 24 ms is 2.4 hundredths, nearest 2, read back as 20; 125 ms is 12.5, taken up to
  // 13 and read back as 130. WebP keeps the milliseconds as given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Export({What::Animation, 1, false}, folder / c.name);
    EXPECT_TRUE(svc.messages.empty());
    // With unequal times the dialog shows 0 rather than one pace.
    EXPECT_EQ(svc.exportDialogs.back().frameMilliseconds, 0) << "the times differ";
    const PillowPicture shown = ReadWithPillow(folder / c.name);
    EXPECT_EQ(shown.loop, 0);
    ASSERT_EQ(shown.frames.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(shown.frames[k].duration, c.shown[k]) << "frame " << k + 1;
      ExpectShows(shown.frames[k], frames[k], 1, false);
    }
  }

  // The played frames alone count: frames 1 and 2 at 50 ms show as one pace.
  svc.timingAnswers.push_back(FrameDurations{50, 50, 10000, 50, 50, 50, 50, 50, 50});
  form.Click(form.Timing1);
  // After N21 only frames 1 and 2 play, both at 50 ms, so the dialog shows 50 although frame 3 is
  // set to 10000.
  form.Click(form.N21);
  // A nullopt answer cancels the export dialog, so nothing is written.
  svc.exportAnswers.push_back(std::nullopt);
  form.Click(form.Export1);
  EXPECT_EQ(svc.exportDialogs.back().frameMilliseconds, 50);
}

TEST_F(ExportTest, TheDialogRemembersItsChoicesAndFileUntilTheEditorEnds) {
  DrawThreeFrames();
  const std::string strip = folder / "strip.png";
  // This first export, at scale 2, sets what the dialog offers the next time.
  Export({What::SpriteStrip, 2, false}, strip);
  form.Click(form.N21);
  // The second export is cancelled; the dialog it opened is the one checked for remembered
  // choices.
  svc.exportAnswers.push_back(std::nullopt);
  form.Click(form.Export1);

  ASSERT_EQ(svc.exportDialogs.size(), 2u);
  EXPECT_EQ(svc.exportDialogs[1], (ExportChoices{What::SpriteStrip, 2, false, 2, false}));
  const PillowPicture shown = ReadWithPillow(strip);
  ASSERT_EQ(shown.frames.size(), 1u);
  EXPECT_EQ(shown.frames[0].mode, "RGB");
  Surface expected(96, 32);
  // The strip lays the frames side by side, 32 pixels apart, in capture order; scale 2 makes the
  // file 192 x 64.
  for (int k = 0; k < 3; ++k) expected.CopyRect(32 * k, 0, 32, 32, frames[k], 0, 0);
  ExpectShows(shown.frames[0], expected, 2, false);

  const std::string sheet = folder / "sheet.webp";
  Export({What::Sheet, 1, false}, sheet);
  ASSERT_EQ(svc.dialogs.size(), 2u) << "a cancelled export dialog opens no save dialog";
  // The third export's save dialog opens on the strip's file, the last one written, because the
  // cancelled export in between opened no save dialog.
  EXPECT_EQ(svc.dialogs[1].fileNameShown, strip);
  // A sheet export writes the sheet at its own size and at scale 1.
  ExpectShows(ReadWithPillow(sheet).frames.at(0), Sheet(), 1, false);
  EXPECT_TRUE(svc.messages.empty());
}

TEST_F(ExportTest, ANameThatCannotHoldTheExportGetsAMessageAndNothingIsWritten) {
  DrawThreeFrames();
  const struct {
    ExportChoices choices;
    std::string name;
    std::string message;
  } cases[] = {
      {{What::Animation, 1, false},
       "anim.bmp",
       "An animation cannot be exported as a BMP file: name it .gif or .webp."},
      {{What::Animation, 1, false},
       "anim.png",
       "An animation cannot be exported as a PNG file: name it .gif or .webp."},
      {{What::Sheet, 1, true},
       "sheet.bmp",
       "A BMP file cannot hold transparency: name it .png, .gif or .webp, or export without "
       "transparent black."},
  };
  // Each refused name must bring exactly one error box, and nothing may be written.
  for (const auto& c : cases) {
    svc.messages.clear();
    Export(c.choices, folder / c.name);
    ASSERT_EQ(svc.messages.size(), 1u) << c.name;
    EXPECT_EQ(svc.messages[0].text, c.message);
    EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
  }
  // A default answer to the export dialog and a cancelled save dialog; after all four attempts the
  // folder must still be empty.
  svc.exportAnswers.push_back(ExportChoices{});
  svc.dialogAnswers.push_back(std::nullopt);
  form.Click(form.Export1);
  EXPECT_TRUE(folder.Names().empty());
}

// A strip never captured into is all black: the editor says so and writes
// nothing unless told to go on; a frame with one dot is enough to ask nothing.
TEST_F(ExportTest, AnAllBlackStripIsToldAndWrittenOnlyIfTheUserGoesOn) {
  // No frame was ever captured, so every strip cell is black.
  form.Click(form.N31);
  const std::string empty =
      "The animation strip is empty: every frame chosen is all black.\nExport it anyway?";
  for (const What what : {What::Animation, What::SpriteStrip}) {
    svc.messages.clear();
    // The No answer must stop the export before the save dialog opens.
    svc.answers = {MessageResult::No};
    const std::string refused = folder / (what == What::Animation ? "no.gif" : "no.png");
    Export({what, 1, false}, refused);
    ASSERT_EQ(svc.messages.size(), 1u);
    EXPECT_EQ(svc.messages[0].text, empty);
    EXPECT_EQ(svc.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(svc.dialogs.empty()) << "no save dialog after No";
    // The path queued for the save dialog was never taken; clearing it keeps it from answering the
    // next export.
    svc.dialogAnswers.clear();
    EXPECT_FALSE(std::filesystem::exists(refused));
  }
  // With Yes, all three black frames are written.
  svc.answers = {MessageResult::Yes};
  Export({What::Animation, 1, false}, folder / "black.gif");
  EXPECT_EQ(ReadWithPillow(folder / "black.gif").frames.size(), 3u);

  svc.messages.clear();
  // DrawThreeFrames captures a dot into each frame, so the strip is no longer all black and no
  // question is asked.
  DrawThreeFrames();
  Export({What::Animation, 1, false}, folder / "drawn.gif");
  EXPECT_TRUE(svc.messages.empty());
  EXPECT_EQ(ReadWithPillow(folder / "drawn.gif").frames.size(), 3u);
}

// The data goes beside the picture under its name: the sheet's tiles of the
// edit size until another size is chosen, the strip's frames in order.
TEST_F(ExportTest, TheDataChosenInTheDialogIsWrittenBesideThePicture) {
  DrawThreeFrames();
  // N8dot2 makes the edit size 8; the dialog shows it and the sheet data uses it for its tiles.
  form.Click(form.N8dot2);
  ExportChoices sheet{What::Sheet, 1, false};
  sheet.data = ExportChoices::Data::JsonHash;
  Export(sheet, folder / "tiles.png");
  EXPECT_EQ(svc.exportDialogs.back().editSize, 8);
  ExpectSheetData({folder / "tiles.json", folder / "tiles.png", "sheet", "1", "8", "0"});

  ExportChoices strip{What::SpriteStrip, 2, true};
  strip.data = ExportChoices::Data::TiledTileset;
  strip.tileSize = 32;  // for the sheet only
  Export(strip, folder / "walk.png");
  ExpectSheetData({folder / "walk.tsx", folder / "walk.png", "strip", "2", "3", "1"});
  EXPECT_TRUE(svc.messages.empty());

  // An animation is not one picture of frames side by side.
  ExportChoices animation{What::Animation, 1, false};
  animation.data = ExportChoices::Data::JsonArray;
  // Data for an animation is refused with a message, and neither the GIF nor a data file for it is
  // written.
  Export(animation, folder / "walk.gif");
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text.rfind("Sprite-sheet data needs the frames side by side", 0), 0u)
      << svc.messages[0].text;
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"tiles.json", "tiles.png", "walk.png", "walk.tsx"}));
}

// The frames' own times go into the data as into an animation.
TEST_F(ExportTest, TheStripsDataSaysHowLongEachFrameShows) {
  DrawThreeFrames();
  // The frame times 20, 300 and 10000 ms must reach both data formats exactly as given, not
  // rounded as in a GIF.
  svc.timingAnswers.push_back(FrameDurations{20, 300, 10000, 50, 50, 50, 50, 50, 50});
  form.Click(form.Timing1);
  for (const auto data : {ExportChoices::Data::JsonHash, ExportChoices::Data::TiledTileset}) {
    ExportChoices strip{What::SpriteStrip, 1, false};
    strip.data = data;
    // Both passes use the name walk.png; the second writes over the picture and adds the other
    // data file.
    Export(strip, folder / "walk.png");
    const bool json = data == ExportChoices::Data::JsonHash;
    ExpectSheetData({folder / (json ? "walk.json" : "walk.tsx"), folder / "walk.png", "strip",
                     "1", "3", "0", "20,300,10000"});
  }
  EXPECT_TRUE(svc.messages.empty());
}

// A read-only file or a full disk: the error box, and the file that was there
// byte for byte.
TEST_F(ExportTest, AFailedExportShowsTheErrorBoxAndLeavesTheFileAsItWas) {
  DrawThreeFrames();
  const Bytes old{'o', 'l', 'd'};
  const std::string readOnly = folder / "read-only.gif";
  const std::string full = folder / "full.webp";
  WriteBytes(readOnly, old);
  WriteBytes(full, old);
  // The file is readable by all and writable by none, so writing it in place fails.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
  // The folder itself stays fully open, so only the file's own mode refuses the write.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  const auto expectErrorBox = [this](const std::string& path) {
    ASSERT_EQ(svc.messages.size(), 1u);
    EXPECT_EQ(svc.messages[0].text.rfind("Cannot save " + path + ": ", 0), 0u)
        << svc.messages[0].text;
    EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
  };

  // The export runs as an ordinary user, because file modes do not stop the superuser.
  AsOrdinaryUser([&] {
    Export({What::Animation, 4, false}, readOnly);
    expectErrorBox(readOnly);
  });
  // With a 100-byte file-size limit, the four-times-scaled WebP cannot be written in full.
  WithFileSizeLimit(100, [&] {
    Export({What::Animation, 4, false}, full);
    expectErrorBox(full);
  });

  // Both files keep their three old bytes, and no partial or extra file is left beside them.
  EXPECT_EQ(ReadBytes(readOnly), old);
  EXPECT_EQ(ReadBytes(full), old);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"full.webp", "read-only.gif"}));
}

// The sheet's pixels as indexes into the palette, written in its order.
TEST_F(ExportTest, IndexedExportWritesThePalettesOrderAndRefusesColoursItLacks) {
  // A palette file of two lines is loaded; the pen dots of index 1 and 2 then take the colours the
  // test expects for those indices.
  WriteBytes(folder / "three.hex", Bytes{'f', 'f', '0', '0', '0', '0', '\n', '0', '0', '0', '0',
                                         'f', 'f', '\n'});
  svc.dialogAnswers.push_back(folder / "three.hex");
  form.Click(form.LoadPalette1);
  Surface expected(320, 320);
  // Three pen dots in the window; every other pixel of the 320 x 320 sheet stays black.
  for (const Dot& d : {Dot{1, 3, 4}, Dot{2, 31, 0}, Dot{1, 0, 31}}) {
    form.SetButtonColour(MouseButton::Left, d.index);
    form.Image1MouseDown(MouseButton::Left, {}, 8 * d.col + 3, 8 * d.row + 3);
    form.Image1MouseUp(MouseButton::Left, {}, 8 * d.col + 3, 8 * d.row + 3);
    expected.SetPixel(d.col, d.row, d.index == 1 ? 0xFF0000 : 0x0000FF);
  }
  // Default choices otherwise, with scale 2, transparent black and indexed colours.
  ExportChoices choices;
  choices.scale = 2;
  choices.transparentBlack = true;
  choices.indexed = true;
  Export(choices, folder / "indexed.png");
  ASSERT_TRUE(svc.messages.empty()) << svc.messages[0].text;
  const PillowPicture shown = ReadWithPillow(folder / "indexed.png");
  ASSERT_EQ(shown.frames.size(), 1u);
  // Mode P is Pillow's palette mode, so the file stores indices rather than colours.
  EXPECT_EQ(shown.frames[0].mode, "P");
  ExpectShows(shown.frames[0], expected, 2, true);

  // A pixel of the editor's own white, which the loaded palette lacks.
  Sheet().SetPixel(7, 300, kWhite);
  // Sheet pixel (7, 300) lies outside the window and is white, a colour the loaded palette lacks.
  // The whole export is refused, the message gives the count and the first position, and no file
  // is written.
  Export(choices, folder / "refused.png");
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text,
            "Cannot export indexed: 1 pixel is in colours the palette does not hold, the first at "
            "(7, 300); load their palette or export without indexed colours.");
  EXPECT_FALSE(std::filesystem::exists(folder / "refused.png"));
}

}  // namespace
}  // namespace quorvel::testing
