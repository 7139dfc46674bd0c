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

}  // namespace
}  // namespace quorvel::testing
