#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "journal/journal_reader.h"
#include "journal/recovery.h"
#include "journal_editor.h"
#include "editor_fixture.h"
#include "system_shim.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

using shim::Faults;

// No faults in the files of `folder`, only their bytes counted.
Faults In(const std::string& folder) {
  Faults faults;
  faults.folder = folder;
  return faults;
}

const std::string kSaveFirst = "Unsaved work is not being kept. Save it first?";

// Pen steps on zoom cells along a diagonal: each a small record.
constexpr int kPenSteps = 8;
void PenStep(JournalEditor& editor, int i) { editor.Pen(3 * i + 1, 2 * i + 1); }

// The sheet the journal at the only `.journal` in `folder` brings back.
std::optional<Surface> JournalSheet(const std::string& folder) {
  for (const std::string& name : FilesIn(folder)) {
    if (name.size() < 8 || name.substr(name.size() - 8) != ".journal") continue;
    const Bytes bytes = ReadBytes(folder + "/" + name);
    const JournalContents contents = ReadJournal({bytes.data(), bytes.size()});
    if (!contents.found) return std::nullopt;
    return BuildRecovery(contents)->sheet;
  }
  return std::nullopt;
}

bool Orphans(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return name.find(".new") != std::string::npos || name.find(".making") != std::string::npos;
  });
}

// The sheets of a run without faults after each step, and the bytes its
// journal had taken by then.
struct Reference {
  std::vector<Surface> sheets;
  std::vector<std::uint64_t> written;
};

Reference RunWithoutFaults() {
  const TempFolder root;
  const std::string folder = root / "quorvel";
  shim::Arm(In(folder));
  Reference reference;
  JournalEditor editor(folder);
  EXPECT_TRUE(editor.journal->Flush());
  reference.sheets.push_back(editor.form.Image3.Picture);
  reference.written.push_back(shim::Written());
  for (int i = 0; i < kPenSteps; ++i) {
    PenStep(editor, i);
    EXPECT_TRUE(editor.journal->Flush());
    reference.sheets.push_back(editor.form.Image3.Picture);
    reference.written.push_back(shim::Written());
  }
  shim::Arm(Faults());
  return reference;
}

struct Row {
  std::string what;
  std::function<void(Faults&)> fault;
  std::string reason;  // what the window is told; empty: nothing goes wrong
};

// Each row: the run's pen steps with the fault in place. What the journal
// holds is every step written before the fault; the window is told once, and
// Quit then asks (Cancel stays, No quits and discards the work); the next
// start finds nothing left half made.
TEST(JournalFaults, EveryStepWrittenBeforeAFaultStaysAndTheWindowIsTold) {
  const Reference reference = RunWithoutFaults();
  ASSERT_GT(reference.written.back(), 4u * 4096);
  std::vector<Row> rows = {
      {"short writes", [](Faults& f) { f.shortWrites = true; }, ""},
      {"interrupted writes", [](Faults& f) { f.interruptions = 5; }, ""},
      {"EIO on sync", [](Faults& f) { f.syncFails = true; }, "the disk reported an error"},
  };
  for (std::uint64_t space = 4096; space < reference.written.back(); space += 4096) {
    rows.push_back({"ENOSPC at " + std::to_string(space), [space](Faults& f) { f.space = space; },
                    "the disk is full"});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const TempFolder root;
    const std::string folder = root / "quorvel";
    Faults faults = In(folder);
    row.fault(faults);
    shim::Arm(faults);
    {
      JournalEditor editor(folder);
      for (int i = 0; i < kPenSteps; ++i) PenStep(editor, i);
      const bool kept = editor.journal->Flush();
      EXPECT_EQ(kept, row.reason.empty());
      editor.svc.RunPosted();

      // The steps whose records were whole before the disk filled, or before
      // the first sync failed: when the writer first syncs depends on how
      // many steps it found waiting when it woke.
      const std::optional<std::uint64_t> limit =
          faults.syncFails ? shim::WrittenAtFailedSync() : faults.space;
      ASSERT_TRUE(limit || !faults.syncFails) << "no sync failed";
      std::size_t whole = kPenSteps;
      if (limit) {
        whole = 0;
        while (whole < kPenSteps && reference.written[whole + 1] <= *limit) ++whole;
      }
      const std::optional<Surface> keptSheet = JournalSheet(folder);
      ASSERT_TRUE(keptSheet || reference.written[0] > limit.value_or(~0ull));
      if (keptSheet) {
        EXPECT_EQ(*keptSheet, reference.sheets[whole]) << whole << " steps";
      }

      const std::size_t told = std::count_if(
          editor.svc.messages.begin(), editor.svc.messages.end(),
          [](const FakeServices::Message& m) { return m.text.rfind("Unsaved work is no longer", 0) == 0; });
      EXPECT_EQ(told, row.reason.empty() ? 0u : 1u);
      if (told == 1) {
        EXPECT_NE(editor.svc.messages.front().text.find(row.reason), std::string::npos)
            << editor.svc.messages.front().text;
        EXPECT_EQ(editor.Log().size(), 1u);
        editor.svc.answers = {MessageResult::Cancel};
        editor.form.Click(editor.form.Quit1);
        EXPECT_EQ(editor.svc.messages.back().text, kSaveFirst);
        EXPECT_EQ(editor.svc.messages.back().buttons, MessageButtons::YesNoCancel);
        EXPECT_FALSE(editor.form.CloseRequested());
        editor.svc.answers = {MessageResult::No};
      }
      const std::size_t boxes = editor.svc.messages.size();
      editor.form.Click(editor.form.Quit1);
      EXPECT_TRUE(editor.form.CloseRequested());
      EXPECT_EQ(editor.svc.messages.size(), boxes + (told == 1 ? 1 : 0));
    }
    shim::Arm(Faults());
    JournalEditor next(folder);
    ASSERT_TRUE(next.journal->Flush());
    const std::vector<std::string> names = FilesIn(folder);
    EXPECT_FALSE(Orphans(names)) << ::testing::PrintToString(names);
    // Work kept is offered; work the user discarded is gone.
    EXPECT_EQ(names.size(), row.reason.empty() ? 4u : 2u) << ::testing::PrintToString(names);
  }
}

// Pastes of a whole sheet of random palette colours: records large enough
// for the journal to compact within a few steps.
constexpr int kPastes = 6;
void PasteStep(JournalEditor& editor, int i) {
  std::mt19937 random(static_cast<unsigned>(100 + i));
  Surface picture(320, 320);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) picture.SetPixel(x, y, PaletteColor(1 + static_cast<int>(random() % 127)));
  }
  editor.svc.clipboard = picture;
  editor.form.Click(editor.form.Paste1);
}

// The process ends while the journal compacts, before or after it renames
// its new file over the old: the next start takes the work whole, and the
// new file left half made goes.
TEST(JournalFaults, ACrashAroundCompactionsRenameLosesNoStepAndLeavesNoFile) {
  std::vector<Surface> sheets;
  int compactedAt = 0;
  {
    const TempFolder root;
    const std::string folder = root / "quorvel";
    shim::Arm(In(folder));
    JournalEditor editor(folder);
    for (int i = 0; i < kPastes && compactedAt == 0; ++i) {
      PasteStep(editor, i);
      sheets.push_back(editor.form.Image3.Picture);
      ASSERT_TRUE(editor.journal->Flush());
      if (shim::Renames() > 0) compactedAt = i + 1;
    }
    shim::Arm(Faults());
  }
  ASSERT_GT(compactedAt, 1) << "the pastes never made the journal compact";
  for (const Faults::Crash crash : {Faults::Crash::BeforeRename, Faults::Crash::AfterRename}) {
    SCOPED_TRACE(crash == Faults::Crash::BeforeRename ? "before the rename" : "after the rename");
    const TempFolder root;
    const std::string folder = root / "quorvel";
    InChildProcess([] { return true; },
                   [&] {
                     Faults faults = In(folder);
                     faults.crash = crash;
                     shim::Arm(faults);
                     JournalEditor editor(folder);
                     for (int i = 0; i < kPastes; ++i) PasteStep(editor, i);
                     editor.journal->Flush();
                     ADD_FAILURE() << "the journal never compacted";
                   },
                   "run an editor that ends in a compaction");
    JournalEditor next(folder);
    ASSERT_TRUE(next.journal->Flush());
    EXPECT_FALSE(Orphans(FilesIn(folder))) << ::testing::PrintToString(FilesIn(folder));
    ASSERT_TRUE(next.journal->NewestWaiting());
    const std::unique_ptr<Recovery> recovery = next.journal->TakeNewest();
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->sheet, sheets[static_cast<std::size_t>(compactedAt - 1)]);
  }
}

}  // namespace
}  // namespace quorvel::testing
