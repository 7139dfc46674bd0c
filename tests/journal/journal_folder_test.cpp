#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "journal/journal.h"
#include "journal/journal_output.h"
#include "journal/step_payload.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

const DocumentNames kStart{"*.bmp", "Quorvel"};

class JournalFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("quorvel-journal-test-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Folder() const { return (folder_ / "quorvel").string(); }
  std::size_t Journals() const {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(Folder())) {
      n += entry.path().extension() == ".journal" ? 1 : 0;
    }
    return n;
  }

  fs::path folder_;
};

// One running editor: its sheet, names and history, kept by a journal.
struct Editor {
  Surface sheet{320, 320};
  DocumentNames names = kStart;
  History history;
  std::unique_ptr<Journal> journal;

  explicit Editor(const std::string& folder) {
    history.Watch(sheet);
    journal = std::make_unique<Journal>(
        folder, history, sheet, names, [this] { return names; }, [](const std::string&) {});
    history.Observe(journal.get());
  }
  ~Editor() { history.Observe(nullptr); }
  void Draw(int x, int y, Color c) {
    history.Begin(names);
    for (int i = 0; i < 20; ++i) sheet.SetPixel(x + i, y, c);
    history.End(names);
  }
  // What Ctrl+Z at the bottom of the history does.
  bool Recover() {
    if (!journal->RecoveryWaiting()) return false;
    std::unique_ptr<Recovery> recovery = journal->TakeRecovery();
    if (!recovery) return false;
    history.Prepend(recovery->history);
    return true;
  }
};

TEST_F(JournalFolderTest, WorkLeftByAnEditorComesBackInTheNextOneAndOnlyThere) {
  Surface drawn;
  Surface first;
  {
    Editor editor(Folder());
    editor.Draw(0, 0, kWhite);
    first = editor.sheet;
    editor.Draw(0, 5, Rgb(255, 0, 0));
    drawn = editor.sheet;
  }
  EXPECT_EQ(Journals(), 1u);
  {
    Editor next(Folder());
    EXPECT_EQ(next.sheet, Surface(320, 320));
    ASSERT_TRUE(next.Recover());
    next.history.Undo({});
    EXPECT_EQ(next.sheet, drawn);
    next.history.Undo({});
    EXPECT_EQ(next.sheet, first);
    // Another editor meanwhile finds nothing: the work is this one's now.
    Editor third(Folder());
    EXPECT_FALSE(third.journal->RecoveryWaiting());
  }
  // Ended without saving what it took over: its journal offers it again, as
  // that editor left it (two steps back) and with the steps before.
  Editor again(Folder());
  ASSERT_TRUE(again.Recover());
  again.history.Undo({});
  EXPECT_EQ(again.sheet, first);
  again.history.Undo({});
  EXPECT_EQ(again.sheet, Surface(320, 320));
}

// A journal left with nothing unsaved (its editor died just after a save)
// is newer than one with work: the work still comes back, and the empty
// one is removed.
TEST_F(JournalFolderTest, AnEmptyNewerJournalIsPassedOverForOneWithWork) {
  Surface drawn;
  {
    Editor editor(Folder());
    editor.Draw(2, 2, kWhite);
    drawn = editor.sheet;
  }
  {
    JournalOutput empty(Folder() + "/empty.journal");
    empty.Write(RecordKind::Document, EncodeDocument(Surface(320, 320), kStart));
    empty.Write(RecordKind::Clean, {});
  }
  std::ofstream(Folder() + "/empty.lock").flush();
  const auto later = fs::file_time_type::clock::now() + std::chrono::seconds(10);
  fs::last_write_time(Folder() + "/empty.journal", later);
  Editor next(Folder());
  ASSERT_TRUE(next.Recover());
  next.history.Undo({});
  EXPECT_EQ(next.sheet, drawn);
  EXPECT_FALSE(fs::exists(Folder() + "/empty.journal"));
}

TEST_F(JournalFolderTest, ARunningEditorsJournalIsNeverTakenAndASavedOneIsRemoved) {
  Editor running(Folder());
  running.Draw(3, 3, kWhite);
  running.journal->Saved(running.names);
  running.history.MarkClean();
  {
    Editor other(Folder());
    EXPECT_FALSE(other.journal->RecoveryWaiting());
  }
  running.journal->Finish();
  EXPECT_EQ(Journals(), 0u);
}

TEST_F(JournalFolderTest, TheFolderAndTheJournalAreTheOwnersAlone) {
  Editor editor(Folder());
  editor.Draw(1, 1, kWhite);
  struct stat info {};
  ASSERT_EQ(stat(Folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  for (const auto& entry : fs::directory_iterator(Folder())) {
    ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
  }
}

TEST_F(JournalFolderTest, AtMostSixteenJournalsAreKept) {
  std::vector<std::unique_ptr<Editor>> editors;
  for (int i = 0; i < 20; ++i) {
    editors.push_back(std::make_unique<Editor>(Folder()));
    editors.back()->Draw(i, i, kWhite);
  }
  EXPECT_EQ(Journals(), 20u);  // each held by a running editor
  editors.clear();
  Editor last(Folder());
  EXPECT_EQ(Journals(), kMaxJournals);
}

}  // namespace
}  // namespace quorvel
