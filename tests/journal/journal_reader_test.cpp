#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "history/history.h"
#include "journal/journal_output.h"
#include "journal/journal_reader.h"
#include "journal/recording_observer.h"
#include "journal/recovery.h"
#include "journal/step_payload.h"
#include "journal/strip_record.h"

namespace quorvel {
namespace {

// A journal kept in memory, written by a history as the editor's is.
struct MemoryJournal {
  std::vector<unsigned char> bytes{kJournalMagic.begin(), kJournalMagic.end()};
  std::vector<std::size_t> recordStarts;

  void Add(RecordKind kind, std::span<const unsigned char> payload) {
    recordStarts.push_back(bytes.size());
    const auto header = EncodeRecordHeader(kind, payload);
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
  }
};

void Paint(Surface& sheet, int x, int y, int w, int h, Color c) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) sheet.SetPixel(xx, yy, c);
  }
}

// An editor's document: a sheet, its names, its history, told to a journal.
struct Document {
  Surface sheet{320, 320};
  DocumentNames names{"*.bmp", "Quorvel"};
  History history;
  MemoryJournal journal;
  RecordingObserver recorder{[this](RecordKind kind, Bytes payload) { journal.Add(kind, payload); },
                             [this] { return names; }};

  explicit Document(std::size_t limit = History::kDefaultLimit) : history(limit) {
    history.Observe(&recorder);
    history.Watch(sheet);
  }
  // One command: a painted rectangle, and optionally new names.
  void Command(int x, int y, int w, int h, Color c, const char* title = nullptr) {
    history.Begin(names);
    Paint(sheet, x, y, w, h, c);
    if (title != nullptr) names = {std::string("/tmp/") + title + ".bmp", title};
    history.End(names);
  }
  // An Open, marked as the editor's is when `beginsDocument`.
  void Open(int width, int height, Color c, const char* title, bool beginsDocument = false) {
    history.Begin(names);
    if (beginsDocument) history.BeginDocument();
    sheet.Resize(width, height);
    Paint(sheet, 0, 0, width, height, c);
    names = {std::string("/pictures/") + title + ".bmp", title};
    history.End(names);
  }
};

// What a journal brings back: the document at the end.
struct Brought {
  Surface sheet;
  DocumentNames names;
};

// What an editor started on a blank 320 x 320 sheet takes over.
std::unique_ptr<Recovery> Recover(const JournalContents& contents,
                                  const DocumentNames& start = {"*.bmp", "Quorvel"}) {
  std::unique_ptr<Recovery> recovery = BuildRecovery(contents);
  EndAtBlankStart(*recovery, 320, 320, start);
  return recovery;
}

std::optional<Brought> Bring(std::span<const unsigned char> bytes) {
  const JournalContents contents = ReadJournal(bytes);
  if (!contents.found) return std::nullopt;
  Brought brought{contents.base, contents.baseNames};
  for (std::size_t i = 0; i < contents.steps.Done(); ++i) {
    const JournalStep& step = contents.steps.Items()[i];
    ApplyStepPayload(*DecodeStepPayload(step.payload), brought.sheet, brought.names);
    if (step.names) brought.names = *step.names;
  }
  return brought;
}

TEST(JournalReader, RecoveryUndoesBackThroughEveryStepTheDocumentHad) {
  Document doc;
  std::vector<Surface> pictures{doc.sheet};
  doc.Command(3, 4, 40, 9, Rgb(255, 0, 0));
  pictures.push_back(doc.sheet);
  doc.Open(640, 480, Rgb(0, 0, 255), "sprites");
  pictures.push_back(doc.sheet);
  doc.Command(600, 470, 40, 10, Rgb(0, 255, 0));
  pictures.push_back(doc.sheet);

  const JournalContents contents = ReadJournal(doc.journal.bytes);
  std::unique_ptr<Recovery> recovery = Recover(contents);
  EXPECT_EQ(recovery->sheet, Surface(320, 320));
  const std::optional<DocumentNames> names = recovery->history.Undo({});
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (DocumentNames{"/pictures/sprites.bmp", "sprites"}));
  for (std::size_t i = pictures.size(); i-- > 0;) {
    EXPECT_EQ(recovery->sheet, pictures[i]) << "step " << i;
    recovery->history.Undo({});
  }
  EXPECT_FALSE(recovery->history.CanUndo());
}

TEST(JournalReader, JournalCutAnywhereInItsLastStepGivesEveryStepBefore) {
  Document doc;
  doc.Command(0, 0, 64, 64, Rgb(255, 255, 0), "first");
  doc.Command(10, 20, 100, 3, Rgb(0, 128, 255));
  const Surface before = doc.sheet;
  const std::size_t lastStart = doc.journal.bytes.size();
  doc.Command(200, 200, 5, 7, Rgb(255, 0, 255));
  const std::vector<unsigned char>& bytes = doc.journal.bytes;
  for (std::size_t cut = lastStart; cut < bytes.size(); ++cut) {
    const std::optional<Brought> brought = Bring({bytes.data(), cut});
    ASSERT_TRUE(brought) << "cut at " << cut;
    ASSERT_EQ(brought->sheet, before) << "cut at " << cut;
    ASSERT_EQ(brought->names.title, "first") << "cut at " << cut;
  }
  EXPECT_EQ(Bring(bytes)->sheet, doc.sheet);
}

TEST(JournalReader, GarbageAfterTheLastStepIsIgnored) {
  Document doc;
  doc.Command(5, 5, 30, 30, Rgb(10, 20, 30));
  doc.Command(50, 5, 30, 30, Rgb(40, 50, 60));
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<unsigned char> bytes = doc.journal.bytes;
    const int extra = 1 + static_cast<int>(random() % 300);
    for (int i = 0; i < extra; ++i) bytes.push_back(static_cast<unsigned char>(random()));
    const std::optional<Brought> brought = Bring(bytes);
    ASSERT_TRUE(brought);
    ASSERT_EQ(brought->sheet, doc.sheet) << "trial " << trial;
  }
}

TEST(JournalReader, ADamagedByteEndsTheJournalBeforeItsRecord) {
  Document doc;
  doc.Command(5, 5, 30, 30, Rgb(10, 20, 30));
  const Surface before = doc.sheet;
  doc.Command(100, 100, 30, 30, Rgb(40, 50, 60));
  std::vector<unsigned char> bytes = doc.journal.bytes;
  bytes[doc.journal.recordStarts.back() + kRecordHeaderSize + 40] ^= 0x10;
  EXPECT_EQ(Bring(bytes)->sheet, before);
}

TEST(JournalReader, UndoRedoAndDroppedStepsLeaveTheDocumentAsItWas) {
  // Room for a few tiles only: old steps go as new ones come.
  Document doc(6 * 32 * 32 * sizeof(Color) + 2048);
  for (int i = 0; i < 8; ++i) doc.Command(i * 32, 0, 32, 32, Rgb(20 * i, 0, 255));
  doc.history.Undo({});
  doc.history.Undo({});
  doc.history.Redo({});
  std::vector<Surface> pictures;
  for (;;) {
    pictures.push_back(doc.sheet);
    if (!doc.history.CanUndo()) break;
    doc.history.Undo({});
  }
  for (std::size_t i = pictures.size() - 1; i-- > 0;) doc.history.Redo({});
  ASSERT_EQ(doc.sheet, pictures.front());

  const JournalContents contents = ReadJournal(doc.journal.bytes);
  std::unique_ptr<Recovery> recovery = Recover(contents, doc.names);
  recovery->history.Undo({});
  for (const Surface& picture : pictures) {
    EXPECT_EQ(recovery->sheet, picture);
    recovery->history.Undo({});
  }
}

// A redo that cannot keep the sheet it replaces (the limit was lowered since
// its undo) leaves no way back: the steps before it go, those after it can
// still be redone, and the journal gives back the same.
TEST(JournalReader, ARedoThatCannotKeepItsWayBackLeavesTheJournalWhereTheHistoryIs) {
  Document doc;
  doc.Command(3, 4, 20, 9, Rgb(255, 0, 0));
  doc.Open(40, 40, Rgb(0, 0, 255), "small");
  doc.Command(30, 30, 5, 5, Rgb(0, 255, 0));
  Surface opened(40, 40);
  Paint(opened, 0, 0, 40, 40, Rgb(0, 0, 255));
  Surface drawn = opened;
  Paint(drawn, 30, 30, 5, 5, Rgb(0, 255, 0));
  doc.history.Undo({});
  doc.history.Undo({});
  // Room for the three steps, not for the 320 x 320 sheet the redo replaces.
  doc.history.SetLimit(64 * 1024);
  ASSERT_TRUE(doc.history.CanRedo());
  doc.history.Redo({});
  ASSERT_EQ(doc.sheet, opened);
  EXPECT_FALSE(doc.history.CanUndo());
  EXPECT_TRUE(doc.history.CanRedo());

  JournalContents contents = ReadJournal(doc.journal.bytes);
  EXPECT_EQ(contents.base, opened);
  EXPECT_EQ(contents.steps.Done(), 0u);
  EXPECT_EQ(contents.steps.Items().size(), 1u);
  std::unique_ptr<Recovery> recovery = Recover(contents, doc.names);
  recovery->history.Undo({});
  EXPECT_EQ(recovery->sheet, opened);
  EXPECT_FALSE(recovery->history.CanUndo());

  doc.history.Redo({});
  ASSERT_EQ(doc.sheet, drawn);
  contents = ReadJournal(doc.journal.bytes);
  EXPECT_EQ(contents.steps.Done(), 1u);
  EXPECT_EQ(Bring(doc.journal.bytes)->sheet, drawn);
}

// What compaction writes: the document and the steps, copied from a journal
// as read. An Open taken over from the copy still brings back, on its undo
// after a redo, the name the document before it was given meanwhile.
TEST(JournalReader, AStepThatBeginsADocumentStaysOneInACopyOfTheJournal) {
  Document doc;
  doc.Command(3, 4, 20, 9, Rgb(255, 0, 0), "drawn");
  doc.Open(40, 40, Rgb(0, 0, 255), "opened", true);
  doc.Open(40, 40, Rgb(0, 255, 0), "opened", true);
  const std::string path = ::testing::TempDir() + "quorvel-journal-copy-" +
                           std::to_string(getpid());
  std::filesystem::remove(path);
  {
    const JournalContents contents = ReadJournal(doc.journal.bytes);
    JournalOutput copy(path);
    WriteContents(copy, contents, contents.steps.Items().size(), true);
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(path);

  std::unique_ptr<Recovery> recovery = Recover(ReadJournal(bytes));
  History& history = recovery->history;
  const DocumentNames opened{"/pictures/opened.bmp", "opened"};
  const DocumentNames renamed{"/pictures/renamed.bmp", "renamed"};
  EXPECT_EQ(history.Undo({"*.bmp", "Quorvel"}), opened);
  // The second Open, of a file of the same name, keeps the names all the same.
  EXPECT_EQ(history.Undo(opened), opened);
  EXPECT_EQ(history.Undo(opened), (DocumentNames{"/tmp/drawn.bmp", "drawn"}));
  EXPECT_EQ(history.Redo(renamed), opened);
  EXPECT_EQ(history.Undo(opened), renamed);
}

TEST(JournalReader, WorkIsWhatDiffersFromTheDocumentLastOpenedOrSaved) {
  Document doc;
  EXPECT_FALSE(HoldsWork(ReadJournal(doc.journal.bytes)));
  doc.Command(1, 1, 2, 2, kWhite);
  EXPECT_TRUE(HoldsWork(ReadJournal(doc.journal.bytes)));
  doc.history.MarkClean();
  EXPECT_FALSE(HoldsWork(ReadJournal(doc.journal.bytes)));
  doc.history.Undo({});
  EXPECT_TRUE(HoldsWork(ReadJournal(doc.journal.bytes)));
}

TEST(JournalReader, PayloadsThatDoNotFitTheirBytesAreRefused) {
  Surface sheet(64, 64);
  const Bytes whole = EncodeDocument(sheet, {"a", "b"});
  for (std::size_t size = 0; size < whole.size(); size += 97) {
    EXPECT_FALSE(DecodeStepPayload({whole.data(), size})) << size;
  }
  EXPECT_TRUE(DecodeStepPayload(whole));
  Bytes huge = EncodeBlank(16385, 1, {"a", "b"});
  EXPECT_FALSE(DecodeStepPayload(huge));
}

// Pixels are kept as three bytes, blue first.
TEST(JournalReader, PixelsTakeThreeBytesBlueFirst) {
  Surface sheet(2, 1);
  sheet.SetPixel(0, 0, 0x123456);
  sheet.SetPixel(1, 0, 0xABCDEF);
  const Bytes written = EncodeDocument(sheet, {"", ""});
  const Bytes tail{2, 0, 0, 0, 1, 0, 0, 0, 0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB};
  ASSERT_EQ(written.size(), 4 + 8 + tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), written.end() - static_cast<long>(tail.size())));
  Surface read;
  DocumentNames names;
  ApplyStepPayload(*DecodeStepPayload(written), read, names);
  EXPECT_EQ(read, sheet);
}

ColourTable PaletteWith(Color first, Color second) {
  ColourTable palette{};
  palette[1] = first;
  palette[2] = second;
  return palette;
}

// The palette goes into the journal with the document and with every step
// that changes it; a recovery brings each back with its step, and its last
// step goes on to the palette the new editor started with.
TEST(JournalReader, RecoveryBringsBackThePaletteOfEveryStep) {
  Document doc;
  ColourTable palette = PaletteWith(0x112233, kBlack);
  doc.history.WatchPalette(&palette);
  doc.history.Watch(doc.sheet);  // the document again, now with its palette
  doc.Command(0, 0, 4, 4, 0x112233);
  const Surface drawn = doc.sheet;
  doc.history.Begin(doc.names);
  palette = PaletteWith(0x445566, 0x778899);
  doc.history.End(doc.names);
  doc.Command(8, 8, 2, 2, 0x778899);

  const ColourTable start = PaletteWith(0xABCDEF, kWhite);
  std::unique_ptr<Recovery> recovery = BuildRecovery(ReadJournal(doc.journal.bytes));
  EXPECT_EQ(recovery->palette, palette);
  EndAtBlankStart(*recovery, 320, 320, doc.names, &start);
  EXPECT_EQ(recovery->palette, start);
  recovery->history.Undo({});
  EXPECT_EQ(recovery->sheet, doc.sheet);
  EXPECT_EQ(recovery->palette, PaletteWith(0x445566, 0x778899));
  recovery->history.Undo({});
  recovery->history.Undo({});
  EXPECT_EQ(recovery->sheet, drawn);
  EXPECT_EQ(recovery->palette, PaletteWith(0x112233, kBlack));
  recovery->history.Undo({});
  EXPECT_EQ(recovery->sheet, Surface(320, 320));
  EXPECT_FALSE(recovery->history.CanUndo());

  // A journal written without a palette brings none back.
  Document plain;
  plain.Command(0, 0, 4, 4, 0x112233);
  recovery = BuildRecovery(ReadJournal(plain.journal.bytes));
  EndAtBlankStart(*recovery, 320, 320, plain.names, &start);
  EXPECT_EQ(recovery->palette, std::nullopt);
  recovery->history.Undo({});
  EXPECT_EQ(recovery->sheet, plain.sheet);
}

// The strip is no step: the last state written is the one kept, it survives
// a copy of the journal (compaction, a takeover), and one that is not whole
// ends the journal there.
TEST(JournalReader, TheLastStripWrittenComesBackWithTheWork) {
  StripState first;
  first.frames.SetPixel(40, 3, 0xFF0000);
  first.count = 3;
  StripState last = first;
  last.frames.SetPixel(287, 31, 0x00FF00);
  last.count = 9;
  last.durations = {20, 10000, 128, 64, 256, 128, 128, 128, 33};

  Document doc;
  doc.journal.Add(RecordKind::Document, EncodeDocument(doc.sheet, doc.names));
  doc.journal.Add(RecordKind::Strip, EncodeStrip(first));
  doc.Command(1, 1, 2, 2, 0xFFFFFF);
  doc.journal.Add(RecordKind::Strip, EncodeStrip(last));
  const JournalContents contents = ReadJournal(doc.journal.bytes);
  EXPECT_EQ(contents.end, ReadEnd::Whole);
  EXPECT_EQ(BuildRecovery(contents)->strip, last);

  const std::string path = std::filesystem::temp_directory_path() /
                           ("strip-" + std::to_string(getpid()) + ".journal");
  {
    JournalOutput copy(path);
    WriteContents(copy, contents, contents.steps.Items().size(), true);
  }
  const Bytes copied = ReadJournalFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ(BuildRecovery(ReadJournal(copied))->strip, last);

  for (const int count : {1, 10}) {
    StripState wrong = last;
    wrong.count = count;
    MemoryJournal damaged = doc.journal;
    damaged.Add(RecordKind::Strip, EncodeStrip(wrong));
    const JournalContents read = ReadJournal(damaged.bytes);
    EXPECT_NE(read.end, ReadEnd::Whole) << count;
    EXPECT_EQ(BuildRecovery(read)->strip, last) << count;
  }
  StripState slow = last;
  slow.durations[4] = 10001;
  MemoryJournal damaged = doc.journal;
  damaged.Add(RecordKind::Strip, EncodeStrip(slow));
  EXPECT_EQ(BuildRecovery(ReadJournal(damaged.bytes))->strip, last);
  EXPECT_FALSE(BuildRecovery(ReadJournal(std::span(doc.journal.bytes).first(
                                 doc.journal.recordStarts[1])))
                   ->strip);
}

}  // namespace
}  // namespace quorvel
