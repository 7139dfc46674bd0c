/*
 * Drives the editor's animation import end to end with GIF and WebP files that a Python script
 * writes once per suite, and checks the strip against the frames as Pillow decodes them. Expected
 * turns each decoded frame into what a strip cell should hold, ExpectedTime does the same for
 * frame durations, and StripCell cuts one 32 x 32 cell out of the strip to compare. SetUp marks
 * every cell first, so a cell the import must not touch still shows its mark. Import answers the
 * file dialog through svc.dialogAnswers before clicking Import1; the tests cover good files,
 * damaged files, the dialog and a file drop.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "pillow_reader.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// The palette colours the animations are drawn in; one more, off the
// palette, comes from the script.
constexpr int kColours[] = {15, 9, 40, 96, 77};

// Formats a colour as six lowercase, zero-padded hex digits, the form passed to the script on its
// command line.
std::string Hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(c));
  return text;
}

// A started editor, every strip cell marked so that a cell left alone shows,
// and the animations Pillow wrote once for all the tests.
class AnimationImportTest : public EditorTest {
 protected:
  static void SetUpTestSuite() {
    // Runs once for the whole suite; the folder and the script's files live until
    // TearDownTestSuite resets the pointer.
    files = std::make_unique<TempFolder>();
    std::string command = "/usr/bin/python3 '" QUORVEL_MAKE_ANIMATIONS "' '" +
                          files->Path().string() + "'";
    // Each palette colour in kColours goes to the script as hex, so the animations are drawn in
    // colours the palette holds.
    for (const int i : kColours) command += " " + Hex(PaletteColor(i));
    // The script's output is discarded; only a nonzero exit status fails the suite, with the
    // command shown.
    ASSERT_EQ(std::system((command + " >/dev/null").c_str()), 0) << command;
  }
  static void TearDownTestSuite() { files.reset(); }

  void SetUp() override {
    EditorTest::SetUp();
    // Cell k starts at x = 32k, so the white dot lands at column k of the cell's bottom row, e.g.
    // x = 66 in cell 2, giving each cell a distinct mark.
    for (int k = 0; k < 9; ++k) form.Image4.Picture.SetPixel(32 * k + k, 31, kWhite);
  }

  void Import(const std::string& path) {
    // The answer is queued before the click, so the dialog opened by Import1 returns this path.
    svc.dialogAnswers.push_back(path);
    form.Click(form.Import1);
  }
  Surface StripCell(int k) {
    Surface cell(32, 32);
    cell.CopyRect(0, 0, 32, 32, form.Image4.Picture, 32 * k, 0);
    return cell;
  }

  // What the strip must hold for a frame as Pillow shows it: its top-left
  // 32 x 32 over black, each colour the palette's own or else black.
  static Surface Expected(const PillowFrame& shown) {
    Surface frame(32, 32);
    for (int y = 0; y < 32 && y < shown.height; ++y) {
      for (int x = 0; x < 32 && x < shown.width; ++x) {
        const std::uint8_t* p = &shown.rgba[4 * (static_cast<std::size_t>(y) * shown.width + x)];
        // Composites over black with rounding: a channel of 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100.
        const auto over = [a = p[3]](int c) { return (c * a + 127) / 255; };
        const Color c = Rgb(over(p[0]), over(p[1]), over(p[2]));
        // Index 0 is not searched. A colour matching none of indices 1 to 127 leaves the pixel as
        // the new surface had it, as do pixels beyond a frame narrower or shorter than 32.
        for (int i = 1; i < 128; ++i) {
          if (PaletteColor(i) == c) {
            frame.SetPixel(x, y, c);
            break;
          }
        }
      }
    }
    return frame;
  }

  // The strip's time for a frame Pillow says lasts `milliseconds`.
  static int ExpectedTime(int milliseconds) {
    // Zero is read as 128; other values are held to 20..10000, so 10 ms becomes 20 and 15000
    // becomes 10000.
    if (milliseconds == 0) return 128;
    return std::clamp(milliseconds, 20, 10000);
  }

  static std::unique_ptr<TempFolder> files;
};

std::unique_ptr<TempFolder> AnimationImportTest::files;

TEST_F(AnimationImportTest, EachFrameComesInAsAViewerShowsItReducedToThePalette) {
  const struct {
    const char* name;
    int count;  // frames in the file
  } cases[] = {
      {"kept.gif", 4},     {"cleared.gif", 3}, {"undone.gif", 4},  {"holes.gif", 3},
      {"twelve.gif", 12},  {"still.gif", 1},   {"moving.webp", 5}, {"eleven.webp", 11},
      {"still.webp", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = *files / c.name;
    const PillowPicture shown = ReadWithPillow(path);
    // Confirms the script wrote the frame count each case expects before the import is judged by
    // it.
    ASSERT_EQ(static_cast<int>(shown.frames.size()), c.count);
    // Snapshots are taken per case because the strip carries over from the previous case's import.
    const Surface before = form.Image4.Picture;
    const FrameDurations timesBefore = form.State.AnimDurations;
    svc.messages.clear();

    Import(path);

    // The strip holds at most nine frames: twelve.gif fills all nine cells, still.gif only cell 0.
    const int taken = std::min(c.count, 9);
    for (int k = 0; k < 9; ++k) {
      if (k < taken) {
        EXPECT_EQ(StripCell(k), Expected(shown.frames[k])) << "frame " << k + 1;
        EXPECT_EQ(form.State.AnimDurations[k], ExpectedTime(shown.frames[k].duration))
            << "frame " << k + 1;
      } else {
        Surface cell(32, 32);
        cell.CopyRect(0, 0, 32, 32, before, 32 * k, 0);
        EXPECT_EQ(StripCell(k), cell) << "cell " << k << " is not the file's and stays";
        EXPECT_EQ(form.State.AnimDurations[k], timesBefore[k]);
      }
    }
    // The count never drops below 2, so a one-frame file sets 2 and checks the first K3 item,
    // while a file of nine or more frames checks item 7.
    EXPECT_EQ(form.State.AnimCount, std::max(taken, 2));
    EXPECT_EQ(form.State.AnimFrame, 0);
    EXPECT_TRUE(form.K3.Items()[std::max(taken, 2) - 2]->Checked());
    EXPECT_TRUE(form.Animeon1.Checked());
    EXPECT_TRUE(form.Timer1.Enabled);
    if (c.count > 9) {
      ASSERT_EQ(svc.messages.size(), 1u);
      // For twelve.gif the text reads "twelve.gif has 12 frames: the first 9 were taken and 3 were
      // left out.".
      EXPECT_EQ(svc.messages[0].text, std::string(c.name) + " has " + std::to_string(c.count) +
                                          " frames: the first 9 were taken and " +
                                          std::to_string(c.count - 9) + " were left out.");
      EXPECT_EQ(svc.messages[0].caption, "Quorvel");
      EXPECT_EQ(svc.messages[0].icon, MessageIcon::None);
    } else {
      EXPECT_TRUE(svc.messages.empty()) << svc.messages[0].text;
    }
    // The import turned animation on; this click turns it off again, so the next case starts with
    // it unchecked.
    form.Click(form.Animeon1);
  }
}

TEST_F(AnimationImportTest, ADamagedOrStillPictureFileLeavesTheStripAsItWas) {
  const TempFolder bad;
  const Bytes gif = ReadBytes(*files / "kept.gif");
  const Bytes webp = ReadBytes(*files / "moving.webp");
  // The cut files keep the first three fifths of a good file. no-end.gif loses only its last byte,
  // and sheet.gif is four bytes of neither format.
  WriteBytes(bad / "cut.gif", Bytes(gif.begin(), gif.begin() + gif.size() * 3 / 5));
  WriteBytes(bad / "cut.webp", Bytes(webp.begin(), webp.begin() + webp.size() * 3 / 5));
  WriteBytes(bad / "no-end.gif", Bytes(gif.begin(), gif.end() - 1));
  WriteBytes(bad / "empty.gif", Bytes());
  WriteBytes(bad / "sheet.gif", Bytes{'B', 'M', 0, 0});
  const struct {
    std::string name;
    std::string says;
  } cases[] = {
      {"cut.gif", "the GIF file is damaged or cut short"},
      {"cut.webp", "the WebP file is damaged or cut short"},
      {"no-end.gif", "the GIF file is damaged or cut short"},
      {"empty.gif", "it is not a GIF or WebP animation"},
      {"sheet.gif", "it is not a GIF or WebP animation"},
  };
  // After the N41 click the count must read 4 through every failed import, with default durations
  // and animation off.
  form.Click(form.N41);
  const Surface strip = form.Image4.Picture;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    svc.messages.clear();
    Import(bad / c.name);
    ASSERT_EQ(svc.messages.size(), 1u);
    // rfind at 0 checks only the start, so the message may go on after the reason.
    EXPECT_EQ(svc.messages[0].text.rfind("Cannot import " + bad / c.name + ": " + c.says, 0), 0u)
        << svc.messages[0].text;
    EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(form.Image4.Picture, strip);
    EXPECT_EQ(form.State.AnimCount, 4);
    EXPECT_EQ(form.State.AnimDurations, DefaultFrameDurations());
    EXPECT_FALSE(form.Animeon1.Checked());
  }
}

TEST_F(AnimationImportTest, TheDialogAsksForAGifOrWebpAndADropImportsOne) {
  // No answer is queued, so the dialog is cancelled and nothing is imported.
  form.Click(form.Import1);
  ASSERT_EQ(svc.dialogs.size(), 1u);
  EXPECT_EQ(svc.dialogs[0].kind, DialogKind::Open);
  EXPECT_EQ(svc.dialogs[0].title, "Import animation?");
  EXPECT_EQ(form.ImportDialog1.Filter, "*.gif, *.webp|*.gif *.webp|*.gif|*.gif|*.webp|*.webp");
  EXPECT_TRUE(form.ImportDialog1.FileMustExist);
  EXPECT_FALSE(form.Animeon1.Checked()) << "a cancelled dialog imports nothing";

  const Surface sheet = Sheet();
  // A drop imports without a dialog; the document sheet, the undo state and the messages must stay
  // as they were.
  form.DropFile(*files / "kept.gif");
  EXPECT_EQ(form.State.AnimCount, 4);
  EXPECT_TRUE(form.Animeon1.Checked());
  EXPECT_EQ(Sheet(), sheet) << "the strip is no part of the document";
  EXPECT_FALSE(form.Undo1.Enabled);
  EXPECT_TRUE(svc.messages.empty());
}

}  // namespace
}  // namespace quorvel::testing
