/*
 * Tests the editor's file commands: New, Open, Save, Save as, the companion program and Quit. The
 * services answer dialogs and message boxes from queues and record what was shown. Open and SaveAs
 * queue a path and click the menu item. Files are built with the BMP and PNG encoders and read
 * back as bytes or decoded pictures. The tests follow the title and SaveDialog1.FileName through
 * each command, and check that failed opens and saves leave the sheet, the title, the save name
 * and the files as they were; FileSizeLimit lowers the process's file-size limit so that a save
 * fails part way.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "editor_fixture.h"
#include "io/bmp/bmp_codec.h"
#include "io/document_name.h"
#include "io/companion_program.h"
#include "io/png/png_codec.h"
#include "indexed_bmp.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// The same seed gives the same picture, so a test can rebuild the colours it wrote; each pixel
// takes the low 24 bits of one draw.
Surface RandomPicture(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, random() & 0xFFFFFF);
  }
  return picture;
}

Surface Filled(int width, int height, Color colour) {
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour);
  }
  return picture;
}

class FileCommandsTest : public EditorTest {
 protected:
  void Open(const std::string& path) {
    // The path is queued before the click so the Open dialog finds its answer; a nullopt path
    // stands for a cancel.
    svc.dialogAnswers.push_back(path);
    form.Click(form.Open1);
  }
  void SaveAs(const std::string& path) {
    svc.dialogAnswers.push_back(path);
    form.Click(form.Saveas1);
  }

  // The one error box the last command showed.
  void ExpectOneErrorBox() {
    // Exactly one box, with an error icon, a single OK button and the quorvel caption.
    ASSERT_EQ(svc.messages.size(), 1u);
    const FakeServices::Message& box = svc.messages[0];
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.caption, "quorvel");
    // The text must end in one full stop and not two, as would happen if a stop were added after a
    // reason that already ends in one.
    EXPECT_GT(box.text.size(), 1u);
    EXPECT_EQ(box.text.back(), '.');
    EXPECT_NE(box.text[box.text.size() - 2], '.');
  }

  // Each test gets its own folder; Names lists what it holds when a check needs it.
  TempFolder folder;
};

TEST_F(FileCommandsTest, TitleAndSaveNameFollowTheDocumentState) {
  const std::string a = folder / "a.bmp";
  const std::string b = folder / "b.bmp";
  const std::string c = folder / "c.bmp";
  // Only b exists beforehand; a and c are created by the saves.
  WriteBytes(b, EncodeBmp24(RandomPicture(40, 40, 1)));
  // answer and reply build the before-steps that queue one dialog path or one message-box reply
  // ahead of the click.
  const auto answer = [this](std::optional<std::string> path) {
    return [this, path] { svc.dialogAnswers.push_back(path); };
  };
  const auto reply = [this](MessageResult result) {
    return [this, result] { svc.answers.push_back(result); };
  };
  struct Dialog {
    DialogKind kind;
    std::string shown;
  };
  // One menu click: what is queued before it, the dialog it must show or none, and the title and
  // save name afterwards. writesSaveName asks that the file at the save name hold the sheet as
  // 24-bit BMP.
  struct Step {
    std::string what;
    MenuItem& item;
    std::function<void()> before;
    std::optional<Dialog> dialog;
    std::string caption;
    std::string saveName;
    bool writesSaveName = false;
  };
  // With no file yet, Save opens the Save dialog showing *.bmp, and a cancel leaves the bare
  // title. After Save as, Save writes straight to a with no dialog. Cancelled Open and Save as
  // keep the name. New answered No keeps everything; Yes brings back the bare title and *.bmp.
  const Step steps[] = {
      {"Save without a file, cancelled", form.Save1, answer(std::nullopt),
       Dialog{DialogKind::Save, "*.bmp"}, "Quorvel", "*.bmp"},
      {"Save without a file again", form.Save1, answer(std::nullopt),
       Dialog{DialogKind::Save, "*.bmp"}, "Quorvel", "*.bmp"},
      {"Save as", form.Saveas1, answer(a), Dialog{DialogKind::Save, "*.bmp"}, "Quorvel - a.bmp", a,
       true},
      {"Save after an edit", form.Save1, [this] { Sheet().SetPixel(3, 4, PaletteColor(9)); },
       std::nullopt, "Quorvel - a.bmp", a, true},
      {"Save as, cancelled", form.Saveas1, answer(std::nullopt), Dialog{DialogKind::Save, a},
       "Quorvel - a.bmp", a},
      {"Open", form.Open1, answer(b), Dialog{DialogKind::Open, "*.bmp"}, "Quorvel - b.bmp", b},
      {"Open, cancelled", form.Open1, answer(std::nullopt), Dialog{DialogKind::Open, "*.bmp"},
       "Quorvel - b.bmp", b},
      {"Save as after Open", form.Saveas1, answer(c), Dialog{DialogKind::Save, b},
       "Quorvel - c.bmp", c, true},
      {"New answered No", form.New1, reply(MessageResult::No), std::nullopt, "Quorvel - c.bmp", c},
      {"New answered Yes", form.New1, reply(MessageResult::Yes), std::nullopt, "Quorvel", "*.bmp"},
  };

  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Dialogs and messages are cleared for every step, so each step is judged only on what it
    // showed.
    svc.dialogs.clear();
    svc.messages.clear();
    step.before();
    form.Click(step.item);

    EXPECT_EQ(form.Caption, step.caption);
    EXPECT_EQ(form.SaveDialog1.FileName, step.saveName);
    if (step.dialog) {
      ASSERT_EQ(svc.dialogs.size(), 1u);
      EXPECT_EQ(svc.dialogs[0].kind, step.dialog->kind);
      EXPECT_EQ(svc.dialogs[0].title, step.dialog->kind == DialogKind::Open ? "Open?" : "Save?");
      EXPECT_EQ(svc.dialogs[0].fileNameShown, step.dialog->shown);
    } else {
      EXPECT_TRUE(svc.dialogs.empty());
    }
    if (step.writesSaveName) {
      // The file must equal the sheet encoded as 24-bit BMP, including the pixel set by the edit
      // step.
      EXPECT_EQ(ReadBytes(step.saveName), EncodeBmp24(Sheet()));
    }
    // Questions such as New? may appear, but error boxes may not.
    for (const FakeServices::Message& box : svc.messages) EXPECT_NE(box.icon, MessageIcon::Error);
  }
  // No command wrote any other file.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
}

// "description|pattern" pairs: BMP first (the one selected), then PNG, then both.
TEST_F(FileCommandsTest, BothDialogsOfferBmpFirstThenPngThenBoth) {
  for (const FileDialog* dialog : {&form.OpenDialog1, &form.SaveDialog1}) {
    SCOPED_TRACE(dialog->Title);
    // Six fields: three pairs of description and pattern, the last pair listing both patterns,
    // separated by a space in its pattern.
    EXPECT_EQ(dialog->Filter, "*.bmp|*.bmp|*.png|*.png|*.bmp, *.png|*.bmp *.png");
    EXPECT_EQ(dialog->DefaultExt, "bmp");
  }
}

TEST_F(FileCommandsTest, NewAsksEveryTimeAndBlackensOnlyTheTopLeftOfALargeSheet) {
  const std::string path = folder / "big.bmp";
  // A 400 x 400 file, larger than the 320 x 320 corner that New blackens.
  WriteBytes(path, EncodeBmp24(Filled(400, 400, PaletteColor(12))));
  Open(path);
  const Surface opened = Sheet();

  // No keeps the opened sheet as it was.
  svc.answers = {MessageResult::No};
  form.Click(form.New1);
  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text, "New?");
  EXPECT_EQ(svc.messages[0].caption, "Quorvel");
  EXPECT_EQ(svc.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(svc.messages[0].icon, MessageIcon::None);
  EXPECT_EQ(Sheet(), opened);

  svc.answers = {MessageResult::Yes};
  form.Click(form.New1);
  // The Yes run adds a second New? box, so the question comes every time.
  EXPECT_EQ(svc.messages.size(), 2u);
  // The sheet stays 400 x 400; only x and y below 320 turn black, so (320, 0) and (0, 320) keep
  // colour 12.
  EXPECT_EQ(Sheet().Width(), 400);
  EXPECT_EQ(Sheet().Height(), 400);
  EXPECT_EQ(Sheet().GetPixel(319, 319), kBlack);
  EXPECT_EQ(Sheet().GetPixel(320, 0), PaletteColor(12));
  EXPECT_EQ(Sheet().GetPixel(0, 320), PaletteColor(12));
}

TEST_F(FileCommandsTest, SaveAfterOpeningAnEightBitFileOverwritesItWithTwentyFourBits) {
  const std::string path = folder / "eight.bmp";
  // A four-colour table written as an 8-bit indexed BMP of 5 x 3 pixels.
  const std::vector<Color> table{kBlack, PaletteColor(20), Rgb(0x12, 0x34, 0x56), kWhite};
  const std::vector<std::uint8_t> indices{0, 1, 2, 3, 1, 3, 2, 1, 0, 2, 2, 2, 1, 1, 3};
  WriteBytes(path, IndexedBmp(8, 5, 3, table, indices));
  Surface expected(5, 3);
  // Pixel i lies at (i % 5, i / 5): i = 7 is (2, 1) and gets table entry 1.
  for (int i = 0; i < 15; ++i) expected.SetPixel(i % 5, i / 5, table[indices[i]]);

  Open(path);
  EXPECT_EQ(Sheet(), expected);
  form.Click(form.Save1);

  // The only dialog is Open's; Save writes to the opened path without asking.
  EXPECT_TRUE(svc.dialogs.size() == 1u && svc.messages.empty());  // only Open's dialog
  const Bytes file = ReadBytes(path);
  // A 54-byte header, then 3 rows of 5 three-byte pixels; each row of 15 bytes is padded to the
  // 4-byte boundary, 16, so the file is 54 + 48 = 102 bytes.
  ASSERT_EQ(file.size(), 54u + 16u * 3u);  // 5 pixels of 3 bytes padded to 16, no table
  // In the BMP header, offset 10 holds where pixel data starts, right after the header with no
  // colour table, and offset 28 holds the bits per pixel.
  EXPECT_EQ(file[10], 54);
  EXPECT_EQ(file[28], 24);
  EXPECT_EQ(DecodeBmp(file), expected);
}

TEST_F(FileCommandsTest, OpenAndSaveKeepEveryColourAndOpeningAgainGivesTheSamePixels) {
  const std::string original = folder / "colours.bmp";
  const std::string copy = folder / "copy.tif";  // Save writes BMP unless the name ends in .png
  const Bytes bytes = EncodeBmp24(RandomPicture(37, 29, 7));
  WriteBytes(original, bytes);

  Open(original);
  // Pixel (0, 0) of this picture is not a palette colour, so Colnom gives 0 and the zoom cell
  // shows the index-0 picture, while the sheet keeps the real colour.
  ASSERT_EQ(form.Colnom(0, 0), 0);  // a colour outside the palette shows as empty
  EXPECT_EQ(ZoomCell(0, 0), ExpectedCell(0, 0, 0));
  form.Click(form.Save1);
  // Save without edits rewrites the file byte for byte.
  EXPECT_EQ(ReadBytes(original), bytes);

  SaveAs(copy);
  const Surface saved = Sheet();
  svc.answers = {MessageResult::Yes};
  form.Click(form.New1);
  Open(copy);
  EXPECT_EQ(Sheet(), saved);
  // The .tif name was written as BMP and matches the original bytes exactly.
  EXPECT_EQ(ReadBytes(copy), bytes);
  // Only the New? question was shown; opening the .tif name raised no error.
  EXPECT_TRUE(svc.messages.size() == 1u && svc.messages[0].text == "New?");
}

// Any case of ".png" picks the PNG writer; the file opens again to the same sheet.
TEST_F(FileCommandsTest, SaveAsPngByNameAndOpenGiveTheSameSheet) {
  const std::string original = folder / "colours.bmp";
  const Surface picture = RandomPicture(37, 29, 8);
  WriteBytes(original, EncodeBmp24(picture));
  Open(original);
  // The names differ only in the case of the extension, and each must get the PNG writer.
  for (const char* name : {"sheet.png", "SHEET2.PNG", "mixed.Png"}) {
    SCOPED_TRACE(name);
    const std::string path = folder / name;
    SaveAs(path);
    const Bytes file = ReadBytes(path);
    ASSERT_GT(file.size(), 8u);
    // The eight-byte PNG signature.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8),
              (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // Byte 25 is the IHDR colour type: the 8-byte signature, chunk length 4, chunk type 4, width
    // 4, height 4 and bit depth 1 come before it; 2 means truecolour without alpha.
    EXPECT_EQ(file[25], 2) << "8-bit RGB without alpha";
    svc.answers = {MessageResult::Yes};
    form.Click(form.New1);
    Open(path);
    EXPECT_EQ(Sheet(), picture);
    EXPECT_EQ(form.Caption, "Quorvel - " + std::string(name));
    // Save after opening a PNG must write PNG again, and it decodes back to the same picture.
    form.Click(form.Save1);  // Save keeps writing PNG to a PNG name
    EXPECT_EQ(DecodePng(ReadBytes(path)), picture);
  }
  // One New? per name and no other box.
  EXPECT_TRUE(svc.messages.size() == 3u && svc.messages[0].text == "New?");
}

TEST_F(FileCommandsTest, ASmallSheetShowsEmptyCellsBeyondItsEdgesAndSavesAtItsSize) {
  const std::string path = folder / "small.bmp";
  // A 16 x 16 sheet, half the window on each axis.
  WriteBytes(path, EncodeBmp24(Filled(16, 16, PaletteColor(3))));

  Open(path);

  EXPECT_EQ(Sheet().Width(), 16);
  EXPECT_EQ(Sheet().Height(), 16);
  EXPECT_EQ(ZoomCell(15, 15), ExpectedCell(3, 15, 15));
  // Cells beyond the sheet, to the right, below and at the far corner, show the index-0 picture.
  for (auto [col, row] : {std::pair(16, 0), std::pair(0, 16), std::pair(31, 31)}) {
    EXPECT_EQ(ZoomCell(col, row), ExpectedCell(0, col, row)) << col << "," << row;
  }
  const std::string saved = folder / "saved.bmp";
  SaveAs(saved);
  // Saving writes 16 x 16, not the window's size.
  EXPECT_EQ(DecodeBmp(ReadBytes(saved)), Filled(16, 16, PaletteColor(3)));
}

TEST_F(FileCommandsTest, OpenMovesTheWindowHomeButLeavesTheLayoutAndTheLabels) {
  const std::string path = folder / "wide.bmp";
  const Surface picture = RandomPicture(640, 480, 3);
  WriteBytes(path, EncodeBmp24(picture));
  // The window starts at (64, 32) with labels to match, so the test can see what Open resets.
  form.State.OrgX = 64;
  form.State.OrgY = 32;
  form.Label1.Caption = "X=64";
  form.Label2.Caption = "Y=32";
  form.Hyoji();
  struct Bounds {
    int left, top, width, height;
    bool visible;
    bool operator==(const Bounds&) const = default;
  };
  // Records the name, place, size and visibility of every image but Image3, whose size follows the
  // opened picture.
  const auto layout = [this] {
    std::vector<std::pair<std::string, Bounds>> places;
    for (Control* control : form.Controls) {
      if (auto* image = dynamic_cast<Image*>(control); image && image != &form.Image3) {
        places.push_back(
            {image->Name,
             {image->Left, image->Top, image->Width(), image->Height(), image->Visible}});
      }
    }
    return places;
  };
  const auto before = layout();
  // The control order is kept so the test can show that Open neither adds nor reorders controls.
  const std::vector<Control*> order = form.Controls;

  Open(path);

  EXPECT_TRUE(svc.messages.empty());
  EXPECT_EQ(form.Image3.Width(), 640);
  EXPECT_EQ(form.Image3.Height(), 480);
  // Image3 takes the picture's 640 x 480 size and stays at (272, 8).
  EXPECT_EQ(std::pair(form.Image3.Left, form.Image3.Top), std::pair(272, 8));
  EXPECT_TRUE(form.Image3.NeedsPaint());
  EXPECT_EQ(Sheet(), picture);
  EXPECT_EQ(form.Controls, order);
  // The window marker is where the home position puts it; everything else stays.
  auto after = layout();
  EXPECT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
    // Image7 moves with the window origin, so it alone is allowed to change.
    if (after[i].first == "Image7") continue;
    EXPECT_EQ(after[i], before[i]) << after[i].first;
  }
  EXPECT_EQ(std::pair(form.State.OrgX, form.State.OrgY), std::pair(0, 0));
  // With the origin at (0, 0), Image7 sits at Image3's top-left corner, (272, 8).
  EXPECT_EQ(std::pair(form.Image7.Left, form.Image7.Top), std::pair(272, 8));
  // Open leaves the labels' text as it was, though the origin changed.
  EXPECT_EQ(form.Label1.Caption, "X=64");
  EXPECT_EQ(form.Label2.Caption, "Y=32");
  Surface window(32, 32);
  window.CopyRect(0, 0, 32, 32, picture, 0, 0);
  // The preview shows the picture's top-left 32 x 32.
  EXPECT_EQ(Preview(), window);
}

TEST_F(FileCommandsTest, AFileThatFailsToOpenLeavesTheDocumentAsItWas) {
  const Bytes good = EncodeBmp24(RandomPicture(40, 24, 5));
  const std::string opened = folder / "good.bmp";
  WriteBytes(opened, good);
  Open(opened);
  // A non-home origin, so a failed Open that reset it would show.
  form.State.OrgX = 8;
  form.State.OrgY = 16;
  const Surface sheet = Sheet();

  // The last 100 bytes of the pixel data are cut off.
  Bytes truncated(good.begin(), good.end() - 100);
  Bytes badSignature = good;
  badSignature[0] = 'X';
  Bytes jpegInside = good;
  // Offset 30 is the BMP compression field; 4 is the JPEG compression code of the BMP format.
  PutLittleEndian(jpegInside, 30, 4, 4);
  // A PNG signature and the start of an IHDR chunk, and nothing after.
  const Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  const PngBytes written = EncodePng(RandomPicture(40, 24, 6));
  Bytes corruptPng(written.Bytes().begin(), written.Bytes().end());
  // Flips bits in one byte in the middle of a valid PNG.
  corruptPng[corruptPng.size() / 2] ^= 0x55;
  struct Case {
    std::string name;
    std::optional<Bytes> contents;  // nullopt: no such file
    std::string reason = "";        // what the message says after the path, where it is ours
  };
  // Cases with no reason check only that the path appears in the message. An empty file named .bmp
  // and PNG bytes under a .bmp name must fail as well.
  const Case cases[] = {
      {"missing.bmp", std::nullopt, ": No such file or directory."},
      {"truncated.bmp", truncated},
      {"signature.bmp", badSignature},
      {"jpeg-inside.bmp", jpegInside},
      {"picture.png", png, ": The PNG file is damaged (it ends too soon)."},
      {"picture.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0},
       ": .jpg pictures cannot be opened, only BMP and PNG files."},
      {"corrupt.png", corruptPng, ": The PNG file is damaged ("},
      {"png-inside.bmp", png},
      {"empty.bmp", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.name;
    if (c.contents) WriteBytes(path, *c.contents);
    svc.messages.clear();

    Open(path);

    ExpectOneErrorBox();
    // The reason must follow the path directly.
    EXPECT_NE(svc.messages[0].text.find(path + c.reason), std::string::npos)
        << svc.messages[0].text;
    EXPECT_EQ(Sheet(), sheet);
    // The title, the save name and the origin keep good.bmp's values.
    EXPECT_EQ(form.Caption, "Quorvel - good.bmp");
    EXPECT_EQ(form.SaveDialog1.FileName, opened);
    EXPECT_EQ(std::pair(form.State.OrgX, form.State.OrgY), std::pair(8, 16));
  }
}

TEST_F(FileCommandsTest, OpeningAFolderOrAPipeFailsWithoutWaiting) {
  const std::string pipe = folder / "pipe.bmp";
  // A FIFO with no writer: opening it to read would block, so the command must refuse it before
  // reading.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {folder.Path().string(), pipe}) {
    SCOPED_TRACE(path);
    svc.messages.clear();
    Open(path);
    ExpectOneErrorBox();
    EXPECT_EQ(svc.messages[0].text, "Cannot read " + path + ": it is not a regular file.");
    // The sheet stays the blank 320 x 320 one and the title stays bare.
    EXPECT_EQ(Sheet(), Surface(320, 320));
    EXPECT_EQ(form.Caption, "Quorvel");
  }
}

TEST_F(FileCommandsTest, AFailedSaveAsHasAlreadyChosenTheNameButNotTheTitle) {
  // plain is a regular file, so plain/x.bmp has a file where a folder should be, while
  // missing/x.bmp has no folder at all.
  WriteBytes(folder / "plain", Bytes{1, 2, 3});
  for (const std::string& path : {folder / "missing/x.bmp", folder / "plain/x.bmp"}) {
    SCOPED_TRACE(path);
    svc.messages.clear();
    svc.dialogs.clear();

    SaveAs(path);
    ExpectOneErrorBox();
    // The save name already holds the chosen path though the write failed; the title does not
    // change.
    EXPECT_EQ(form.SaveDialog1.FileName, path);
    EXPECT_EQ(form.Caption, "Quorvel");

    svc.messages.clear();
    form.Click(form.Save1);  // goes straight for the chosen path
    ExpectOneErrorBox();
    // Still only the one dialog, opened by Save as.
    EXPECT_EQ(svc.dialogs.size(), 1u);
  }
  // plain keeps its three bytes, and nothing else is created.
  EXPECT_EQ(ReadBytes(folder / "plain"), (Bytes{1, 2, 3}));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain"});
}

// Makes writes past `bytes` fail with "File too large" instead of ending the process.
class FileSizeLimit {
 public:
  // The current limits are read first so the destructor can put them back.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ would end the process when a write passes the limit; while it is ignored, the write
    // fails with EFBIG instead.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered and the hard limit stays, so the destructor may raise the
    // soft limit again.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is restored before the handler, so no write can pass the lowered limit once the
  // signal's old action is back.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limits a second time.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_;
};

TEST_F(FileCommandsTest, ASaveThatFailsHalfWayLeavesTheFileTitleAndSaveName) {
  const std::string path = folder / "work.bmp";
  // Written at the sheet's size, so the old file is as large as the new save would be.
  const Bytes old = EncodeBmp24(RandomPicture(320, 320, 9));
  WriteBytes(path, old);
  Open(path);
  // An edit, so the save has something new to write.
  Sheet().SetPixel(0, 0, PaletteColor(7));
  svc.dialogs.clear();

  {
    const FileSizeLimit limit(100000);  // a third of the 307254 bytes the sheet needs
    // The limit ends with the block, before the checks read any files.
    form.Click(form.Save1);
  }

  ExpectOneErrorBox();
  EXPECT_EQ(svc.messages[0].text, "Cannot save " + path + ": File too large.");
  EXPECT_TRUE(svc.dialogs.empty());
  // The old bytes survive a save stopped at 100000 bytes, and no partial file is left beside them.
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"work.bmp"});
  // The title and the save name stay on work.bmp.
  EXPECT_EQ(form.Caption, "Quorvel - work.bmp");
  EXPECT_EQ(form.SaveDialog1.FileName, path);
}

TEST_F(FileCommandsTest, InspectorStartsMorvexByItsPathAndSaysNothing) {
  svc.executablePath = "/home/user/Dot Art Tools/quorvel";
  form.Click(form.Object1);
  // morvex is started from the folder of the running program's path, spaces included, and no box
  // is shown.
  EXPECT_EQ(svc.started, std::vector<std::string>{"/home/user/Dot Art Tools/morvex"});
  EXPECT_TRUE(svc.messages.empty());
  EXPECT_EQ(form.Caption, "Quorvel");
}

TEST_F(FileCommandsTest, QuitClosesWithoutAskingOrSaving) {
  // Quit requests the close directly, with no question, no dialog and no file written.
  form.Click(form.Quit1);
  EXPECT_TRUE(form.CloseRequested());
  EXPECT_TRUE(svc.messages.empty() && svc.dialogs.empty());
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace quorvel::testing
