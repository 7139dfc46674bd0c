/*
 * Checks the undo history. Each kind of edit must undo and redo, restoring the sheet with its
 * size, the caption and the save name, while the window origin stays where the step left it. The
 * fixture writes three BMP files to a temporary folder, opens start.bmp, picks the window and
 * requires an empty history. Its helpers route presses through the form, setting the held Left or
 * Right flag from the button. The parameterised suite runs one shared scenario over every kind of
 * step, and the single tests cover grouping, steps that change nothing, and names restored by
 * undo.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "io/bmp/bmp_codec.h"
#include "random_sheet.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// What undo must bring back: the sheet (its size with it) and the names.
struct Document {
  Surface sheet;
  std::string title;
  std::string saveName;
};

// A picture of palette colours that differs from pixel to pixel.
Surface PalettePattern(int width, int height) {
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, PaletteColor(1 + (x + 5 * y) % 127));
  }
  return picture;
}

// An editor that has opened start.bmp, a sheet of random colours (almost none
// on the palette), with the window at (64, 32) and nothing to undo yet.
class UndoTest : public EditorTest {
 public:
  using EditorTest::form;
  using EditorTest::svc;

  // The press at (70, 40) snaps to (64, 32) on the default 16 grid; the assertion after Watch
  // requires an empty history, so every test starts with no step to undo.
  void SetUp() override {
    EditorTest::SetUp();
    WriteBytes(files / "start.bmp", EncodeBmp24(RandomSheet(320, 320, 11)));
    WriteBytes(files / "small.bmp", EncodeBmp24(RandomSheet(16, 24, 12)));
    WriteBytes(files / "pattern.bmp", EncodeBmp24(PalettePattern(40, 30)));
    Open("start.bmp");
    SheetClick(70, 40);
    form.DocumentHistory.Watch(Sheet());
    ASSERT_FALSE(form.DocumentHistory.CanUndo());
  }

  Document Now() { return {Sheet(), form.Caption, form.SaveDialog1.FileName}; }
  void ExpectDocument(const Document& expected, const std::string& what) {
    EXPECT_TRUE(Sheet() == expected.sheet) << what << ": the sheet";
    EXPECT_EQ(form.Caption, expected.title) << what;
    EXPECT_EQ(form.SaveDialog1.FileName, expected.saveName) << what;
  }

  void Open(const std::string& name) {
    svc.dialogAnswers.push_back(files / name);
    form.Click(form.Open1);
  }
  void SheetClick(int x, int y, MouseButton button = MouseButton::Left) {
    Press(button, {}, 272 + x, 8 + y);
    Release(button, 272 + x, 8 + y);
  }
  // A press in the zoom view at cell (col, row), moves over the other cells, and the release.
  void ZoomDrag(MouseButton button, ShiftState shift, std::vector<std::pair<int, int>> cells) {
    // Zoom cells are 8 pixels wide from offset 8, so x(col) is a cell's centre: col 0 at 12, col
    // 31 at 260.
    const auto x = [](int col) { return 8 + 8 * col + 4; };
    Press(button, shift, x(cells[0].first), x(cells[0].second));
    shift.Left = button == MouseButton::Left;
    shift.Right = button == MouseButton::Right;
    // The moves start at the first cell again, so a one-cell drag still sends one move.
    for (const auto& [col, row] : cells) form.MouseMove(shift, x(col), x(row));
    Release(button, x(cells.back().first), x(cells.back().second));
  }
  void Press(MouseButton button, ShiftState shift, int x, int y) {
    // The held flags are set from the button, overriding whatever the caller passed in shift.
    shift.Left = button == MouseButton::Left;
    shift.Right = button == MouseButton::Right;
    form.MouseDown(button, shift, x, y);
  }
  void Release(MouseButton button, int x, int y) { form.MouseUp(button, {}, x, y); }
  void Key(int key, bool ctrl = false) {
    ShiftState shift;
    shift.Ctrl = ctrl;
    form.KeyDown(key, shift);
  }
  void Undo() { form.Click(form.Undo1); }
  void Redo() { form.Click(form.Redo1); }

  // The zoom view shows the sheet at the window where it stands.
  void ExpectZoomViewShowsTheWindow(const std::string& what) {
    for (const auto& [col, row] : {std::pair{0, 0}, {5, 9}, {31, 31}}) {
      const int index = form.Colnom(form.State.OrgX + col, form.State.OrgY + row);
      EXPECT_TRUE(ZoomCell(col, row) == ExpectedCell(index, col, row))
          << what << ": cell " << col << ", " << row;
    }
  }

  TempFolder files;
};

// A named step; the name becomes the instantiated test's suffix and what PrintTo shows.
struct StepCase {
  std::string name;
  std::function<void(UndoTest&)> run;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class EveryStep : public UndoTest, public ::testing::WithParamInterface<StepCase> {};

ShiftState With(bool shift, bool ctrl) {
  ShiftState s;
  s.Shift = shift;
  s.Ctrl = ctrl;
  return s;
}

// One entry per kind of change: plain, Shift and Shift+Ctrl zoom drags, the U and R keys,
// Ctrl+arrow rolls, a right press in each stamp mode, both pastes, New answered Yes, and an open
// that shrinks the sheet. A single Undo must take each of them back.
const StepCase kSteps[] = {
    {"PenDrag",
     [](UndoTest& t) {
       t.ZoomDrag(MouseButton::Left, {}, {{1, 1}, {2, 1}, {9, 30}});
     }},
    {"RightPen",
     [](UndoTest& t) {
       t.ZoomDrag(MouseButton::Right, {}, {{31, 0}});
     }},
    {"RunFill",
     [](UndoTest& t) {
       t.ZoomDrag(MouseButton::Left, With(true, false), {{4, 4}});
     }},
    {"ColourReplace",
     [](UndoTest& t) {
       t.ZoomDrag(MouseButton::Left, With(true, true), {{7, 7}});
     }},
    {"Mirror", [](UndoTest& t) { t.form.Click(t.form.Mirror1); }},
    {"FlipKey", [](UndoTest& t) { t.Key('U'); }},
    {"RotateKey", [](UndoTest& t) { t.Key('R'); }},
    {"RollLeft", [](UndoTest& t) { t.Key(vk::kLeft, true); }},
    {"RollDown", [](UndoTest& t) { t.Key(vk::kDown, true); }},
    {"CopyStamp", [](UndoTest& t) { t.SheetClick(200, 100, MouseButton::Right); }},
    {"MaskStamp",
     [](UndoTest& t) {
       t.form.Click(t.form.MakeMask1);
       t.SheetClick(310, 310, MouseButton::Right);
     }},
    {"PasteStamp",
     [](UndoTest& t) {
       t.svc.clipboard = PalettePattern(20, 12);
       t.form.Click(t.form.Paste3);
       t.SheetClick(300, 300, MouseButton::Right);
     }},
    {"Paste",
     [](UndoTest& t) {
       t.svc.clipboard = PalettePattern(320, 320);
       t.form.Click(t.form.Paste1);
     }},
    {"FilePaste",
     [](UndoTest& t) {
       t.svc.dialogAnswers.push_back(t.files / "pattern.bmp");
       t.form.Click(t.form.Paste2);
     }},
    {"New",
     [](UndoTest& t) {
       t.svc.answers.push_back(MessageResult::Yes);
       t.form.Click(t.form.New1);
     }},
    {"OpenOfASmallerPicture", [](UndoTest& t) { t.Open("small.bmp"); }},
};

// Two undo/redo rounds check the step can be replayed; the origin is read after the step and must
// not move with undo or redo.
TEST_P(EveryStep, UndoBringsBackTheDocumentBeforeAndRedoTheDocumentAfter) {
  const Document before = Now();
  GetParam().run(*this);
  const Document after = Now();
  ASSERT_FALSE(after.sheet == before.sheet) << "the step changed nothing";
  ASSERT_TRUE(form.Undo1.Enabled);
  EXPECT_FALSE(form.Redo1.Enabled);
  // The window stays where the step left it.
  const int orgX = form.State.OrgX;
  const int orgY = form.State.OrgY;
  for (int round = 0; round < 2; ++round) {
    Undo();
    ExpectDocument(before, "undo");
    EXPECT_FALSE(form.Undo1.Enabled);
    EXPECT_TRUE(form.Redo1.Enabled);
    EXPECT_EQ(form.State.OrgX, orgX);
    EXPECT_EQ(form.State.OrgY, orgY);
    ExpectZoomViewShowsTheWindow("after undo");
    Redo();
    ExpectDocument(after, "redo");
    EXPECT_TRUE(form.Undo1.Enabled);
    EXPECT_FALSE(form.Redo1.Enabled);
    ExpectZoomViewShowsTheWindow("after redo");
  }
  // A new step after an undo drops what could have been redone.
  Undo();
  // Ctrl+Up rolls the window as a new step; afterwards Redo must find nothing to redo, and one
  // Undo goes back to the document before.
  Key(vk::kUp, true);
  EXPECT_FALSE(form.Redo1.Enabled);
  Redo();
  EXPECT_FALSE(Sheet() == after.sheet);
  Undo();
  ExpectDocument(before, "undo of the new step");
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryStep, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return info.param.name; });

// The 32 cells visited in one drag, at (i, 7i mod 32), make one step, and the two-cell right drag
// after it makes another.
TEST_F(UndoTest, ADragOverManyCellsIsOneStep) {
  const Surface before = Sheet();
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < 32; ++i) cells.emplace_back(i, (i * 7) % 32);
  ZoomDrag(MouseButton::Left, {}, cells);
  const Surface after = Sheet();
  ZoomDrag(MouseButton::Right, {}, {{0, 0}, {1, 0}});
  Undo();
  EXPECT_TRUE(Sheet() == after);
  Undo();
  EXPECT_TRUE(Sheet() == before);
  EXPECT_FALSE(form.Undo1.Enabled);
}

// Three Ctrl+Right key downs make three steps: two undos still leave a rolled sheet, and the third
// restores it.
TEST_F(UndoTest, HeldCtrlArrowMakesOneStepPerRepeat) {
  const Surface before = Sheet();
  for (int i = 0; i < 3; ++i) Key(vk::kRight, true);
  Undo();
  Undo();
  EXPECT_FALSE(Sheet() == before);
  Undo();
  EXPECT_TRUE(Sheet() == before);
}

// A pick, a refused paste, a cancelled file paste with no dialog answer queued, a broken BMP and
// New answered No each leave Undo disabled.
TEST_F(UndoTest, CommandsThatChangeNoPixelMakeNoStep) {
  form.Click(form.Mirror1);
  const Surface mirrored = Sheet();
  Undo();
  ZoomDrag(MouseButton::Left, With(false, true), {{3, 3}, {4, 4}});  // a pick
  svc.clipboard = Surface(321, 10);
  form.Click(form.Paste1);  // refused: "Too big image."
  form.Click(form.Paste2);  // cancelled dialog
  // Four bytes, the BMP signature and no header, so the open must fail.
  WriteBytes(files / "broken.bmp", {'B', 'M', 0, 0});
  Open("broken.bmp");  // fails with the error box
  svc.answers.push_back(MessageResult::No);
  form.Click(form.New1);
  EXPECT_FALSE(form.Undo1.Enabled);
  // Nor do they drop what can be redone.
  ASSERT_TRUE(form.Redo1.Enabled);
  Redo();
  EXPECT_TRUE(Sheet() == mirrored);
}

// Save As renames without making a step, so undo brings back start.bmp's size and names, and redo
// brings back the small sheet with the saved.bmp names it has had since.
TEST_F(UndoTest, UndoOfAnOpenThatChangedTheSizeBringsBackSizeTitleAndSaveName) {
  Open("small.bmp");
  ASSERT_EQ(Sheet().Width(), 16);
  ASSERT_EQ(form.Caption, "Quorvel - small.bmp");
  svc.dialogAnswers.push_back(files / "saved.bmp");
  form.Click(form.Saveas1);  // names the document, but is no step
  Undo();
  EXPECT_EQ(Sheet().Width(), 320);
  EXPECT_EQ(Sheet().Height(), 320);
  EXPECT_EQ(form.Caption, "Quorvel - start.bmp");
  EXPECT_EQ(form.SaveDialog1.FileName, files / "start.bmp");
  Redo();
  EXPECT_EQ(Sheet().Width(), 16);
  EXPECT_EQ(Sheet().Height(), 24);
  // The document opened from small.bmp was saved as saved.bmp since.
  EXPECT_EQ(form.Caption, "Quorvel - saved.bmp");
  EXPECT_EQ(form.SaveDialog1.FileName, files / "saved.bmp");
}

}  // namespace
}  // namespace quorvel::testing
