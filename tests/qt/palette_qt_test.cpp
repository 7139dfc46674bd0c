// A loaded palette in the real window: every view shows it, every tool draws
// and looks up with it, and undo takes it back.
#include "io/bmp/bmp_codec.h"
#include "journal/journal.h"
#include "qt_fixture.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// Sixteen colours of a fantasy console, black first: colour k is index k.
const Color kConsole[16] = {0x000000, 0x1D2B53, 0x7E2553, 0x008751, 0xAB5236, 0x5F574F,
                            0xC2C3C7, 0xFFF1E8, 0xFF004D, 0xFFA300, 0xFFEC27, 0x00E436,
                            0x29ADFF, 0x83769C, 0xFF77A8, 0xFFCCAA};

QPoint Swatch(int index) { return {8 + 12 * (index % 16) + 6, 272 + 12 * (index / 16) + 6}; }
QPoint ZoomCell(int col, int row) { return {8 + 8 * col + 4, 8 + 8 * row + 4}; }
// Inside a cell's colour, and on an empty cell's frame.
QPoint CellFrame(int col, int row) { return {8 + 8 * col + 1, 8 + 8 * row + 1}; }
const QPoint kLeftHalf{208 + 6, 272 + 6};
const QPoint kRightHalf{208 + 12 + 6, 272 + 6};

class PaletteQtTest : public QtEditorTest {
 protected:
  void SetUp() override {
    QtEditorTest::SetUp();
    std::string hex;
    char line[16];
    for (const Color c : kConsole) {
      std::snprintf(line, sizeof line, "#%06x\n", c);
      hex += line;
    }
    WriteBytes(files / "console.hex", Bytes(hex.begin(), hex.end()));
    // A picture drawn in the console's colours, which the editor's own
    // palette does not hold: blue at (2, 1), peach at (5, 6).
    Surface picture(16, 16);
    picture.SetPixel(2, 1, kConsole[12]);
    picture.SetPixel(5, 6, kConsole[15]);
    WriteBytes(files / "drawn.bmp", EncodeBmp24(picture));
  }

  void OpenDrawn() {
    svc.dialogAnswers.push_back(files / "drawn.bmp");
    Key(Qt::Key_F3);
  }
  void LoadConsole() {
    svc.dialogAnswers.push_back(files / "console.hex");
    Key(Qt::Key_L, Qt::ControlModifier);
  }

  TempFolder files;
};

TEST_F(PaletteQtTest, TheLoadedPaletteShowsInThePaletteViewAndTheIndicator) {
  LoadConsole();
  const QImage screen = Screen();
  for (int index = 0; index < 128; ++index) {
    EXPECT_EQ(Pixel(screen, Swatch(index)), index < 16 ? kConsole[index] : kBlack) << index;
  }
  EXPECT_EQ(Pixel(screen, Swatch(9) - QPoint(6, 0)), kBlack);  // the swatch's line stays
  // The buttons keep their indexes, 15 and 0, and show their new colours.
  EXPECT_EQ(Pixel(screen, kLeftHalf), kConsole[15]);
  EXPECT_EQ(Pixel(screen, kRightHalf), kBlack);
}

TEST_F(PaletteQtTest, PenEyedropperAndPasteWorkInTheLoadedPalette) {
  OpenDrawn();
  EXPECT_EQ(Pixel(Screen(), CellFrame(2, 1)), 0x838383u);  // off the palette: an empty cell
  LoadConsole();
  EXPECT_EQ(Pixel(Screen(), CellFrame(2, 1)), kConsole[12]);  // the picture's own colour now

  Click(Swatch(8));
  Click(ZoomCell(7, 3));
  EXPECT_EQ(form.Image3.Picture.GetPixel(7, 3), kConsole[8]);
  EXPECT_EQ(Pixel(Screen(), ZoomCell(7, 3)), kConsole[8]);

  Click(ZoomCell(5, 6), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(form.State.RightCol, 15);
  EXPECT_EQ(Pixel(Screen(), kRightHalf), kConsole[15]);

  // A colour of the editor's own palette that the loaded one lacks comes out black.
  Surface pasted(2, 1);
  pasted.SetPixel(0, 0, kConsole[11]);
  pasted.SetPixel(1, 0, 0xFF0000);
  svc.clipboard = pasted;
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.Image3.Picture.GetPixel(0, 0), kConsole[11]);
  EXPECT_EQ(form.Image3.Picture.GetPixel(1, 0), kBlack);
}

TEST_F(PaletteQtTest, UndoAndRedoTakeTheLoadBackAndForth) {
  OpenDrawn();
  const Surface sheet = form.Image3.Picture;
  LoadConsole();
  EXPECT_TRUE(form.Image3.Picture == sheet);  // a palette never changes the sheet

  Key(Qt::Key_Z, Qt::ControlModifier);
  QImage screen = Screen();
  EXPECT_EQ(Pixel(screen, Swatch(9)), 0xFF0000u);
  EXPECT_EQ(Pixel(screen, kLeftHalf), kWhite);
  EXPECT_EQ(Pixel(screen, CellFrame(2, 1)), 0x838383u);
  EXPECT_EQ(form.Caption, "Quorvel - drawn.bmp");  // the Open before it stays

  Key(Qt::Key_Y, Qt::ControlModifier);
  screen = Screen();
  EXPECT_EQ(Pixel(screen, Swatch(9)), kConsole[9]);
  EXPECT_EQ(Pixel(screen, kLeftHalf), kConsole[15]);
  EXPECT_EQ(Pixel(screen, CellFrame(2, 1)), kConsole[12]);
}

// An editor that ended unsaved with a loaded palette: the next one starts
// as always, with the editor's own palette, and Ctrl+Z brings back the
// sheet with the palette it was drawn in.
TEST_F(PaletteQtTest, TheJournalBringsThePaletteBackAfterATakeover) {
  const std::string journals = files / "journals";
  const auto journalOf = [&](TForm1& editor) {
    return editor.StartJournal(journals, [](const std::string& why) { ADD_FAILURE() << why; });
  };
  {
    FakeServices earlierServices;
    TForm1 earlier(earlierServices);
    earlier.FormCreate();
    std::unique_ptr<Journal> journal = journalOf(earlier);
    earlierServices.dialogAnswers.push_back(files / "console.hex");
    earlier.Click(earlier.LoadPalette1);
    earlier.SetButtonColour(MouseButton::Left, 12);
    earlier.Image1MouseDown(MouseButton::Left, {}, 8 * 3 + 2, 8 * 2 + 2);
    earlier.Image1MouseUp(MouseButton::Left, {}, 8 * 3 + 2, 8 * 2 + 2);
    ASSERT_EQ(earlier.Image3.Picture.GetPixel(3, 2), kConsole[12]);
    earlier.FinishJournal();
  }

  std::unique_ptr<Journal> journal = journalOf(form);
  EXPECT_EQ(Pixel(Screen(), Swatch(9)), 0xFF0000u);
  Key(Qt::Key_Z, Qt::ControlModifier);
  const QImage screen = Screen();
  EXPECT_EQ(form.Image3.Picture.GetPixel(3, 2), kConsole[12]);
  EXPECT_EQ(Pixel(screen, Swatch(9)), kConsole[9]);
  EXPECT_EQ(Pixel(screen, kLeftHalf), kConsole[15]);
  EXPECT_EQ(Pixel(screen, CellFrame(3, 2)), kConsole[12]);
  form.FinishJournal();
}

}  // namespace
}  // namespace quorvel::testing
