#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "io/bmp/bmp_codec.h"
#include "journal_editor.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

// The sheet as the recovery dialog shows it: every fourth pixel of a
// 320 x 320 sheet, never smoothed.
Surface Shown(const Surface& sheet) {
  Surface picture(80, 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) picture.SetPixel(x, y, sheet.GetPixel(4 * x, 4 * y));
  }
  return picture;
}

// The rows of the recovery dialog, which is closed again.
std::vector<RecoveryRow> Offered(JournalEditor& editor) {
  if (!editor.form.Recover1.Enabled) return {};
  editor.svc.recoveryAnswers = {RecoveryChoice{}};
  editor.form.Click(editor.form.Recover1);
  return editor.svc.recoveryDialogs.empty() ? std::vector<RecoveryRow>{}
                                            : editor.svc.recoveryDialogs.back();
}

bool OffersSheet(JournalEditor& editor, const Surface& sheet, const std::string& steps) {
  for (const RecoveryRow& row : Offered(editor)) {
    if (row.picture == Shown(sheet) && row.steps == steps) return true;
  }
  return false;
}

void Quit(JournalEditor& editor) {
  const std::size_t boxes = editor.svc.messages.size();
  editor.form.Click(editor.form.Quit1);
  EXPECT_TRUE(editor.form.CloseRequested());
  EXPECT_EQ(editor.svc.messages.size(), boxes) << "Quit asked while the journal works";
}

// What a first run leaves: two pen steps, shown in the dialog's picture.
Surface FirstRun(const std::string& folder) {
  JournalEditor first(folder);
  first.Pen(4, 4);
  first.Pen(8, 4);
  Quit(first);
  return first.form.Image3.Picture;
}

struct SecondRun {
  std::string what;
  std::function<void(JournalEditor&, const TempFolder&)> second;
};

// A second run that ends its own way; the third start still offers the
// first run's work, in the dialog and, when it is the newest, to Ctrl+Z.
TEST(LeftWork, TheFirstRunsWorkIsOfferedWhateverTheSecondRunDoes) {
  const std::vector<SecondRun> runs = {
      {"does nothing", [](JournalEditor&, const TempFolder&) {}},
      {"draws and saves",
       [](JournalEditor& e, const TempFolder& root) {
         e.Pen(20, 20);
         e.svc.dialogAnswers = {root / "saved.bmp"};
         e.form.Click(e.form.Saveas1);
       }},
      {"draws past the history's limit",
       [](JournalEditor& e, const TempFolder&) {
         e.form.DocumentHistory.SetLimit(20 << 10);
         for (int i = 0; i < 12; ++i) e.Pen(i, 12);
       }},
      {"opens a picture larger than the history's limit",
       [](JournalEditor& e, const TempFolder& root) {
         e.form.DocumentHistory.SetLimit(100 << 10);
         WriteBytes(root / "big.bmp", EncodeBmp24(Surface(400, 300)));
         e.svc.dialogAnswers = {root / "big.bmp"};
         e.form.Click(e.form.Open1);
       }},
      {"quits in the middle of a stroke",
       [](JournalEditor& e, const TempFolder&) {
         ShiftState held;
         held.Left = true;
         e.form.MouseDown(MouseButton::Left, held, 8 + 8 * 16 + 4, 8 + 8 * 16 + 4);
         e.form.MouseMove(held, 8 + 8 * 17 + 4, 8 + 8 * 16 + 4);
       }},
  };
  for (const SecondRun& run : runs) {
    SCOPED_TRACE("the second run " + run.what);
    const TempFolder root;
    const std::string folder = root / "quorvel";
    const Surface first = FirstRun(folder);
    // Two runs inside one tick of the file clock would leave "newest" to chance.
    for (const std::string& name : FilesIn(folder)) {
      const fs::path file = fs::path(folder) / name;
      fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(10));
    }
    Surface second;
    {
      JournalEditor editor(folder);
      run.second(editor, root);
      Quit(editor);
      second = editor.form.Image3.Picture;
    }
    JournalEditor third(folder);
    EXPECT_TRUE(OffersSheet(third, first, "2 steps"));
    ASSERT_TRUE(third.form.Undo1.Enabled);
    third.form.Click(third.form.Undo1);
    // Ctrl+Z brings back the newest work left: the second run's where it
    // left some (an opened picture is its file's), else the first run's.
    const bool secondLeftWork = run.what == "draws past the history's limit" ||
                                run.what == "quits in the middle of a stroke";
    EXPECT_EQ(third.form.Image3.Picture, secondLeftWork ? second : first);
  }
}

TEST(LeftWork, WorkUnchangedForFourteenDaysGoesAtTheNextStart) {
  const TempFolder root;
  const std::string folder = root / "quorvel";
  FirstRun(folder);
  for (const std::string& name : FilesIn(folder)) {
    fs::last_write_time(folder + "/" + name,
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 15));
  }
  JournalEditor next(folder);
  EXPECT_FALSE(next.form.Recover1.Enabled);
  EXPECT_FALSE(next.form.Undo1.Enabled);
  ASSERT_TRUE(next.journal->Flush());
  EXPECT_EQ(FilesIn(folder).size(), 2u) << "only the new editor's own files";
}

// The journal of an editor that still runs, and the left work it took for
// its Ctrl+Z, are neither offered to another editor nor touched.
TEST(LeftWork, ARunningEditorsJournalIsNeverTouched) {
  const TempFolder root;
  const std::string folder = root / "quorvel";
  const Surface first = FirstRun(folder);
  JournalEditor running(folder);
  running.Pen(12, 12);
  ASSERT_TRUE(running.journal->Flush());
  std::vector<std::pair<std::string, Bytes>> files;
  for (const std::string& name : FilesIn(folder)) files.push_back({name, ReadBytes(folder + "/" + name)});
  {
    JournalEditor other(folder);
    EXPECT_FALSE(other.form.Recover1.Enabled);
    EXPECT_FALSE(other.form.Undo1.Enabled);
    Quit(other);
  }
  for (const auto& [name, bytes] : files) EXPECT_EQ(ReadBytes(folder + "/" + name), bytes) << name;
  EXPECT_TRUE(OffersSheet(running, first, "2 steps"));
}

// Restore makes the work left the document, one step to undo as an Open
// is, in the palette it was drawn in; the steps of the editor that restores
// it follow when undone, then the work's own steps; its journal goes.
TEST(LeftWork, RestoreMakesTheWorkTheDocumentWithItsStepsBefore) {
  const TempFolder root;
  const std::string folder = root / "quorvel";
  Surface first;
  ColourTable palette;
  std::vector<std::string> leftFiles;
  {
    JournalEditor editor(folder);
    palette = editor.form.State.ColTable;
    palette[12] = Rgb(1, 2, 3);
    editor.form.SetPalette(palette);
    editor.form.SetButtonColour(MouseButton::Left, 12);
    editor.Pen(4, 4);
    editor.Pen(8, 4);
    Quit(editor);
    first = editor.form.Image3.Picture;
    leftFiles = FilesIn(folder);
  }
  ASSERT_EQ(first.GetPixel(8, 4), Rgb(1, 2, 3));
  JournalEditor editor(folder);
  const ColourTable own = editor.form.State.ColTable;
  editor.Pen(20, 20);
  const Surface drawn = editor.form.Image3.Picture;
  editor.svc.recoveryAnswers = {{RecoveryChoice::Action::Restore, 0}};
  editor.form.Click(editor.form.Recover1);
  EXPECT_EQ(editor.form.Image3.Picture, first);
  EXPECT_EQ(editor.form.State.ColTable, palette);
  EXPECT_EQ(editor.form.Caption, "Quorvel");
  ASSERT_TRUE(editor.journal->Flush());
  for (const std::string& name : leftFiles) {
    EXPECT_FALSE(fs::exists(folder + "/" + name)) << name << " of the work restored";
  }
  EXPECT_FALSE(editor.form.Recover1.Enabled);

  const auto undo = [&] { editor.form.Click(editor.form.Undo1); };
  undo();
  EXPECT_EQ(editor.form.Image3.Picture, drawn);
  EXPECT_EQ(editor.form.State.ColTable, own);
  undo();
  EXPECT_EQ(editor.form.Image3.Picture, Surface(320, 320));
  undo();
  EXPECT_EQ(editor.form.Image3.Picture, first);
  EXPECT_EQ(editor.form.State.ColTable, palette);
  undo();
  EXPECT_EQ(editor.form.Image3.Picture.GetPixel(8, 4), kBlack);
  EXPECT_EQ(editor.form.Image3.Picture.GetPixel(4, 4), Rgb(1, 2, 3));
}

// Discard asks first and deletes only on Yes; the dialog comes back with what
// is left; Close changes nothing.
TEST(LeftWork, DiscardAsksThenDeletesAndCloseChangesNothing) {
  const TempFolder root;
  const std::string folder = root / "quorvel";
  FirstRun(folder);
  FirstRun(folder);
  JournalEditor editor(folder);
  using Action = RecoveryChoice::Action;
  editor.svc.recoveryAnswers = {{Action::Discard, 1}, {Action::Discard, 1}, {Action::Close, 0}};
  editor.svc.answers = {MessageResult::No, MessageResult::Yes};
  editor.form.Click(editor.form.Recover1);
  ASSERT_EQ(editor.svc.recoveryDialogs.size(), 3u);
  EXPECT_EQ(editor.svc.recoveryDialogs[0].size(), 2u);
  EXPECT_EQ(editor.svc.recoveryDialogs[1].size(), 2u) << "No deletes nothing";
  EXPECT_EQ(editor.svc.recoveryDialogs[2].size(), 1u);
  ASSERT_EQ(editor.svc.messages.size(), 2u);
  EXPECT_EQ(editor.svc.messages[0].text, "Discard this unsaved work? It cannot be brought back.");
  EXPECT_EQ(editor.svc.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(editor.form.Image3.Picture, Surface(320, 320)) << "Close changes nothing";
  EXPECT_TRUE(editor.form.Recover1.Enabled);

  editor.svc.recoveryAnswers = {{Action::Discard, 0}};
  editor.svc.answers = {MessageResult::Yes};
  editor.form.Click(editor.form.Recover1);
  EXPECT_EQ(editor.svc.recoveryDialogs.size(), 4u) << "none is shown with nothing left";
  EXPECT_FALSE(editor.form.Recover1.Enabled);
  EXPECT_FALSE(editor.form.Undo1.Enabled);
  ASSERT_TRUE(editor.journal->Flush());
  EXPECT_EQ(FilesIn(folder).size(), 2u) << "only the editor's own files";
}

}  // namespace
}  // namespace quorvel::testing
