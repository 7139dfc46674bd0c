#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal/journal_folder.h"
#include "journal/journal_output.h"
#include "journal/step_payload.h"
#include "ordinary_user.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

const DocumentNames kStart{"*.bmp", "Quorvel"};

class JournalFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("quorvel-journal-test-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
  std::mutex reportMutex;
  std::vector<std::string> reports;  // the lines for standard error
  std::unique_ptr<Journal> journal;

  explicit Editor(const std::string& folder) {
    history.Watch(sheet);
    journal = std::make_unique<Journal>(
        folder, history, sheet, names,
        Journal::Hooks{[this] { return names; }, [](const JournalFailure&) {},
                       [this](const std::string& line) {
                         const std::lock_guard lock(reportMutex);
                         reports.push_back(line);
                       }});
    history.Observe(journal.get());
  }
  std::vector<std::string> Reports() {
    journal->NewestWaiting();
    const std::lock_guard lock(reportMutex);
    return reports;
  }
  ~Editor() { history.Observe(nullptr); }
  void Draw(int x, int y, Color c) {
    history.Begin(names);
    for (int i = 0; i < 20; ++i) sheet.SetPixel(x + i, y, c);
    history.End(names);
  }
  // What Ctrl+Z at the bottom of the history does.
  bool Recover() {
    if (!journal->NewestWaiting()) return false;
    std::unique_ptr<Recovery> recovery = journal->TakeNewest();
    if (!recovery) return false;
    journal->EndAtStart(*recovery);
    history.Prepend(recovery->history);
    journal->Adopted();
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
    EXPECT_FALSE(third.journal->NewestWaiting());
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
  running.journal->Renamed(running.names);
  running.history.MarkClean();
  {
    Editor other(Folder());
    EXPECT_FALSE(other.journal->NewestWaiting());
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

// However many editors leave work, none of it goes before it is fourteen
// days old; then it goes at the next start.
TEST_F(JournalFolderTest, LeftWorkIsKeptUntilItIsFourteenDaysOld) {
  std::vector<std::unique_ptr<Editor>> editors;
  for (int i = 0; i < 20; ++i) {
    editors.push_back(std::make_unique<Editor>(Folder()));
    editors.back()->Draw(i, i, kWhite);
  }
  editors.clear();
  EXPECT_EQ(Journals(), 20u);
  std::vector<std::string> old;
  for (const auto& entry : fs::directory_iterator(Folder())) {
    if (entry.path().extension() != ".journal" || old.size() == 3) continue;
    old.push_back(entry.path().string());
    const auto days = [](int n) { return std::chrono::hours(24 * n); };
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() -
                                          (old.size() == 1 ? days(14) - std::chrono::hours(1)
                                                           : days(15)));
  }
  {
    Editor next(Folder());
    ASSERT_TRUE(next.journal->Flush());
    EXPECT_EQ(Journals(), 18u + 1) << "two were more than fourteen days old";
    EXPECT_TRUE(fs::exists(old[0]));
  }
  EXPECT_EQ(Journals(), 18u) << "the next editor's own went, holding nothing";
}

// A journal whose lock file went missing is left work like any other.
TEST_F(JournalFolderTest, AJournalWithoutItsLockIsTakenOverLikeAnyOther) {
  Surface drawn;
  {
    Editor editor(Folder());
    editor.Draw(4, 4, kWhite);
    drawn = editor.sheet;
  }
  for (const auto& entry : fs::directory_iterator(Folder())) {
    if (entry.path().extension() == ".lock") fs::remove(entry.path());
  }
  Editor next(Folder());
  ASSERT_TRUE(next.Recover());
  next.history.Undo({});
  EXPECT_EQ(next.sheet, drawn);
}

// A journal left behind that cannot be read whole. What cannot be read at
// all is set aside under a new name and told once, with its file and what
// is wrong; damage partway is told, and the work before it is still
// offered; a last write cut short loses only itself, without a word.
TEST_F(JournalFolderTest, ALeftJournalThatCannotBeReadWholeIsToldAndSetAside) {
  struct Case {
    std::string what;
    std::function<void(Bytes&, const std::vector<std::uintmax_t>&)> change;
    std::string told;      // in the line for standard error; empty: nothing
    std::size_t offered;   // steps still offered
    std::string setAside;  // the name's new ending
  };
  const std::vector<Case> cases = {
      {"random bytes",
       [](Bytes& b, const auto&) {
         std::mt19937 random(3);
         for (unsigned char& c : b) c = static_cast<unsigned char>(random());
       },
       "it is not a journal", 0, ".unreadable"},
      {"the first format's magic", [](Bytes& b, const auto&) { b[7] = 1; },
       "written by an older version", 0, ".unreadable"},
      {"cut inside its first record", [](Bytes& b, const auto&) { b.resize(20); },
       "holds no whole document", 0, ".unreadable"},
      {"a byte of its second step changed",
       [](Bytes& b, const auto& ends) { b[ends[1] + 30] ^= 0x40; }, "damaged at byte", 1,
       ".damaged"},
      {"cut in its last step", [](Bytes& b, const auto& ends) { b.resize(ends[2] + 30); }, "", 2,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Folder());
    std::vector<std::uintmax_t> ends;  // where each step's records end
    std::string path;
    {
      Editor editor(Folder());
      ASSERT_TRUE(editor.journal->Flush());
      for (const auto& entry : fs::directory_iterator(Folder())) {
        if (entry.path().extension() == ".journal") path = entry.path().string();
      }
      ends.push_back(fs::file_size(path));
      for (int i = 0; i < 3; ++i) {
        editor.Draw(10 * i, 5, Rgb(255, 0, 0));
        ASSERT_TRUE(editor.journal->Flush());
        ends.push_back(fs::file_size(path));
      }
    }
    Bytes bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.change(bytes, ends);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    for (int start = 0; start < 2; ++start) {
      Editor next(Folder());
      const std::vector<LeftWork> offered = next.journal->LeftWorkList();
      const std::vector<std::string> reports = next.Reports();
      if (c.told.empty() || start == 1) {
        EXPECT_TRUE(reports.empty()) << "start " << start << ": " << reports.front();
      } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].rfind(path + ": ", 0), 0u) << reports[0];
        EXPECT_NE(reports[0].find(c.told), std::string::npos) << reports[0];
      }
      ASSERT_EQ(offered.size(), c.offered == 0 ? 0u : 1u) << "start " << start;
      if (c.offered > 0) {
        EXPECT_EQ(offered[0].steps, c.offered);
      }
      if (!c.setAside.empty()) {
        EXPECT_TRUE(fs::exists(path + c.setAside));
      }
    }
  }
}

TEST_F(JournalFolderTest, AFolderOfTheUsersOwnIsMadePrivateAndAnotherUsersRefused) {
  fs::create_directories(Folder());
  fs::permissions(Folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  PrepareJournalFolder(Folder());
  struct stat info {};
  ASSERT_EQ(stat(Folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // The folder of another user: the test's own made open to all, seen by
  // an ordinary user; or, run as an ordinary user, the system's own.
  const std::string others = geteuid() == 0 ? (folder_ / "others").string() : "/tmp";
  if (geteuid() == 0) {
    fs::create_directories(others);
    fs::permissions(others, fs::perms::all);
    fs::permissions(folder_, fs::perms::all);
  }
  ASSERT_EQ(stat(others.c_str(), &info), 0);
  const mode_t before = info.st_mode;
  testing::AsOrdinaryUser([&] {
    EXPECT_THROW(PrepareJournalFolder(others), std::system_error);
    struct stat after {};
    ASSERT_EQ(stat(others.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before);
  });
}

}  // namespace
}  // namespace quorvel
