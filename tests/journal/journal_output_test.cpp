#include "journal/journal_output.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "history/history.h"
#include "journal/journal_reader.h"
#include "journal/recording_observer.h"
#include "journal/recovery.h"
#include "journal/step_payload.h"
#include "temp_folder.h"

namespace quorvel {
namespace {

Bytes ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
  return Bytes(chars.begin(), chars.end());
}

// An editor's document written to a journal file as the writer's thread
// does it: each change's records, then a compaction when it is worth it.
struct JournalledDocument {
  explicit JournalledDocument(const std::string& path, std::size_t limit)
      : out(path), history(limit) {
    out.Write(RecordKind::Document, EncodeDocument(sheet, names));
    history.Observe(&recorder);
    history.Watch(sheet);
  }
  // A command that paints `w` x `h` pixels at (x, y), each a random colour.
  void Paint(int x, int y, int w, int h) {
    history.Begin(names);
    for (int yy = y; yy < y + h; ++yy) {
      for (int xx = x; xx < x + w; ++xx) sheet.SetPixel(xx, yy, random() & 0xFFFFFF);
    }
    history.End(names);
  }
  // An Open of a picture of another size.
  void Open(int width, int height) {
    history.Begin(names);
    sheet.Resize(width, height);
    history.End(names);
    Paint(0, 0, width, height);
  }
  std::size_t SheetBytes() const {
    return static_cast<std::size_t>(sheet.Width()) * static_cast<std::size_t>(sheet.Height()) *
           sizeof(Color);
  }

  JournalOutput out;
  std::mt19937 random{7};
  Surface sheet{320, 320};
  DocumentNames names{"*.bmp", "Quorvel"};
  History history;
  RecordingObserver recorder{[this](RecordKind kind, Bytes payload) { out.Write(kind, payload); },
                             [this] { return names; }};
};

// A history at its limit drops its oldest step with every new one, and
// undone steps die when new work replaces them. The journal compacts as it
// goes: never more than twice the history's limit and the sheet (at the
// bytes a pixel the history takes), and what it holds is still the document.
TEST(JournalOutput, StaysWithinTwiceTheHistorysLimitAndOneSheet) {
  const testing::TempFolder folder;
  const std::string path = folder / "own.journal";
  const std::size_t limit = std::size_t{1} << 20;
  JournalledDocument doc(path, limit);
  std::uint64_t written = 0;
  for (int i = 0; i < 240; ++i) {
    const std::uint64_t before = doc.out.Size();
    switch (i % 8) {
      case 0:
        doc.Open(i % 16 == 0 ? 640 : 320, i % 16 == 0 ? 480 : 320);
        break;
      case 3:
        doc.history.Undo(doc.names);
        break;
      case 5:
        doc.history.Undo(doc.names);
        doc.history.Redo(doc.names);
        break;
      default:
        doc.Paint(static_cast<int>(doc.random() % 200), 40, 100, 64);
        break;
    }
    written += doc.out.Size() - before;
    doc.out.CompactIfWorthIt();
    ASSERT_LE(doc.out.Size(), 2 * (limit + doc.SheetBytes())) << "after command " << i;
  }
  ASSERT_GT(written, 8 * 2 * (limit + doc.SheetBytes()));

  const Bytes bytes = ReadBack(path);
  const JournalContents contents = ReadJournal(bytes);
  ASSERT_TRUE(contents.found);
  Surface brought = contents.base;
  DocumentNames names = contents.baseNames;
  for (std::size_t i = 0; i < contents.steps.Done(); ++i) {
    ApplyStepPayload(*DecodeStepPayload(contents.steps.Items()[i].payload), brought, names);
  }
  EXPECT_EQ(brought, doc.sheet);
  std::size_t undoable = 0;
  for (; doc.history.CanUndo(); ++undoable) doc.history.Undo(doc.names);
  EXPECT_EQ(contents.steps.Done(), undoable);
  EXPECT_EQ(contents.base, doc.sheet);
}

// A journal whose file was damaged behind the writer's back holds records
// after the damage that a copy of what reads whole would lose: it is left
// as it is.
TEST(JournalOutput, CompactsOnlyAJournalItReadToItsEnd) {
  const testing::TempFolder folder;
  const std::string path = folder / "own.journal";
  JournalledDocument doc(path, std::size_t{1} << 20);
  for (int i = 0; i < 3; ++i) doc.Paint(0, 0, 320, 320);
  {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(1000);
    file.put('\x5A');
  }
  const Bytes before = ReadBack(path);
  for (int i = 0; i < 40; ++i) {
    doc.Paint(0, 0, 320, 320);
    doc.out.CompactIfWorthIt();
  }
  const Bytes after = ReadBack(path);
  ASSERT_GT(after.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
}

}  // namespace
}  // namespace quorvel
