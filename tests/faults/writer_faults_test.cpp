#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>

#include "journal/journal_reader.h"
#include "journal/journal_writer.h"
#include "journal/recovery.h"
#include "editor_fixture.h"
#include "journal_editor.h"
#include "system_shim.h"
#include "temp_folder.h"

// Every allocation of exactly `failSize` bytes on the thread that armed it
// fails once, as an allocation fails when memory runs out.
namespace {
std::atomic<std::size_t> failSize{0};
std::atomic<std::thread::id> failThread{};
}  // namespace

// Not inlined: a caller that saw malloc under new and free under delete would
// take them for a mismatched pair.
__attribute__((noinline)) void* operator new(std::size_t size) {
  if (size != 0 && size == failSize.load() && std::this_thread::get_id() == failThread.load()) {
    failSize = 0;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* block) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace quorvel::testing {
namespace {

// The disk stops taking writes: the editor's records wait, up to the limit
// and one record more, and then the editor waits for the disk; once it
// takes writes again, every record is written.
TEST(JournalWriterFaults, AStalledDiskHoldsUpTheEditorNotItsMemory) {
  const TempFolder root;
  const std::string folder = root / "quorvel";
  std::filesystem::create_directory(folder);
  shim::Faults faults;
  faults.folder = folder;
  shim::Arm(faults);
  constexpr std::size_t kLimit = 1 << 20;
  constexpr std::size_t kRecord = 300 << 10;
  constexpr int kRecords = 10;
  JournalWriter writer(folder + "/own.journal", kLimit,
                       [](const JournalFailure& f) { ADD_FAILURE() << f.detail; });
  ASSERT_TRUE(writer.Flush());
  faults.stall = true;
  shim::Arm(faults);
  std::atomic<int> given{0};
  std::thread editor([&] {
    for (int i = 0; i < kRecords; ++i) {
      writer.Write(RecordKind::Step, quorvel::Bytes(kRecord, static_cast<unsigned char>(i)));
      ++given;
    }
  });
  while (writer.WaitingWrites() == 0) std::this_thread::yield();
  EXPECT_LE(writer.PendingBytes(), kLimit + kRecord);
  EXPECT_LT(given.load(), kRecords);
  shim::Release();
  editor.join();
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(std::filesystem::file_size(folder + "/own.journal"),
            kJournalMagic.size() + kRecords * (kRecordHeaderSize + kRecord));
  shim::Arm(shim::Faults());
}

// The journal's record of a Paste cannot be made for want of memory: the
// journal stops and says so, and the history goes on exactly as it would
// have without it.
TEST(JournalWriterFaults, NoMemoryForARecordStopsTheJournalAndNotTheHistory) {
  const TempFolder root;
  JournalEditor editor(root / "quorvel");
  // The same editor without a journal.
  struct {
    FakeServices svc;
    TForm1 form{svc};
  } plain;
  plain.form.FormCreate();
  Surface picture(320, 320);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) picture.SetPixel(x, y, PaletteColor(1 + (x * 7 + y * 3) % 127));
  }
  editor.Pen(1, 1);
  PenClick(plain.form, 1, 1);
  ASSERT_TRUE(editor.journal->Flush());
  // The payload of a step over all 100 tiles: flags and count, then ten
  // bands of 320 x 32 pixels, each with its place and size.
  failThread = std::this_thread::get_id();
  failSize = 8 + 10 * (16 + 320 * 32 * 3);
  editor.svc.clipboard = picture;
  editor.form.Click(editor.form.Paste1);
  plain.svc.clipboard = picture;
  plain.form.Click(plain.form.Paste1);
  EXPECT_EQ(failSize.load(), 0u) << "no allocation of the record's size was made";
  failSize = 0;
  EXPECT_TRUE(editor.journal->Stopped());
  editor.svc.RunPosted();
  ASSERT_FALSE(editor.svc.messages.empty());
  EXPECT_NE(editor.svc.messages.back().text.find("out of memory"), std::string::npos);
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(editor.form.Image3.Picture, plain.form.Image3.Picture) << round;
    ASSERT_EQ(editor.form.Undo1.Enabled, plain.form.Undo1.Enabled) << round;
    editor.form.Click(editor.form.Undo1);
    plain.form.Click(plain.form.Undo1);
  }
  EXPECT_EQ(editor.form.Image3.Picture, Surface(320, 320));
}

}  // namespace
}  // namespace quorvel::testing
