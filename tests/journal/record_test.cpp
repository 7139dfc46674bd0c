#include "journal/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "journal/journal_reader.h"
#include "journal/step_payload.h"

namespace quorvel {
namespace {

using Buffer = std::vector<unsigned char>;

void Append(Buffer& bytes, RecordKind kind, std::span<const unsigned char> payload) {
  const RecordHeader header = EncodeRecordHeader(kind, payload);
  bytes.insert(bytes.end(), header.begin(), header.end());
  bytes.insert(bytes.end(), payload.begin(), payload.end());
}

// A small journal: a 16 x 16 document, a step that paints a 4 x 4 square
// white, and an undo of it. Where each record starts.
struct SmallJournal {
  Buffer bytes{kJournalMagic.begin(), kJournalMagic.end()};
  std::size_t step = 0;
  std::size_t undo = 0;

  SmallJournal() {
    Surface sheet(16, 16);
    Append(bytes, RecordKind::Document, EncodeDocument(sheet, {"*.bmp", "Quorvel"}));
    Surface after = sheet;
    for (int y = 4; y < 8; ++y) {
      for (int x = 4; x < 8; ++x) after.SetPixel(x, y, kWhite);
    }
    step = bytes.size();
    Append(bytes, RecordKind::Step, StepOf(after));
    undo = bytes.size();
    Append(bytes, RecordKind::Undo, {});
  }

  // A step payload of one changed 16 x 16 rectangle, built by hand.
  static Bytes StepOf(const Surface& after) {
    Bytes payload;
    const auto put = [&](std::uint32_t v) {
      const auto* p = reinterpret_cast<const unsigned char*>(&v);
      payload.insert(payload.end(), p, p + 4);
    };
    put(0);  // no flags
    put(1);  // one rectangle
    for (std::uint32_t v : {0u, 0u, 16u, 16u}) put(v);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const Color c = after.GetPixel(x, y);
        payload.push_back(static_cast<unsigned char>(c));
        payload.push_back(static_cast<unsigned char>(c >> 8));
        payload.push_back(static_cast<unsigned char>(c >> 16));
      }
    }
    return payload;
  }
};

std::size_t StepsRead(const Buffer& bytes) { return ReadJournal(bytes).steps.Items().size(); }

TEST(Record, TheJournalAsWrittenReadsWhole) {
  const SmallJournal j;
  const JournalContents contents = ReadJournal(j.bytes);
  ASSERT_TRUE(contents.found);
  EXPECT_EQ(contents.end, ReadEnd::Whole);
  EXPECT_EQ(contents.endOffset, j.bytes.size());
  EXPECT_EQ(contents.steps.Items().size(), 1u);
  EXPECT_EQ(contents.steps.Done(), 0u);
}

// A change to any byte of a record's header or payload, or its length made
// longer or shorter by 1 to 15 over a tail of zeros that gives it the
// bytes, and the record is not taken: the step in the middle, followed by
// the undo, and the undo at the end.
TEST(Record, EveryChangedFieldAndEveryChangedLengthIsRefused) {
  const SmallJournal j;
  for (const std::size_t start : {j.step, j.undo}) {
    const std::size_t stepsBefore = start == j.step ? 0 : 1;
    const std::size_t end = start == j.step ? j.undo : j.bytes.size();
    for (std::size_t at = start; at < end; ++at) {
      for (const unsigned char flip : {0x01, 0x80}) {
        Buffer bytes = j.bytes;
        bytes[at] ^= flip;
        const JournalContents contents = ReadJournal(bytes);
        ASSERT_EQ(contents.steps.Items().size(), stepsBefore) << "byte " << at << " changed";
        ASSERT_EQ(contents.endOffset, start) << "byte " << at << " changed";
      }
    }
    std::uint64_t length = 0;
    std::memcpy(&length, j.bytes.data() + start + 8, 8);
    for (int change = -15; change <= 15; ++change) {
      if (change == 0 || (change < 0 && length < static_cast<std::uint64_t>(-change))) continue;
      Buffer bytes = j.bytes;
      bytes.resize(bytes.size() + 15, 0);
      const std::uint64_t changed = length + static_cast<std::uint64_t>(static_cast<std::int64_t>(change));
      std::memcpy(bytes.data() + start + 8, &changed, 8);
      ASSERT_EQ(StepsRead(bytes), stepsBefore) << "length " << change;
      ASSERT_EQ(ReadJournal(bytes).endOffset, start) << "length " << change;
    }
  }
}

// How reading ends tells a write cut short by a crash, which loses nothing
// that was whole, from damage, which needs saying.
TEST(Record, ACutLastWriteIsATornTailAndAnythingElseIsDamage) {
  const SmallJournal j;
  struct Case {
    std::string what;
    Buffer bytes;
    ReadEnd end;
  };
  std::vector<Case> cases;
  for (std::size_t cut = j.step + 1; cut < j.undo; cut += 97) {
    cases.push_back({"cut at " + std::to_string(cut), Buffer(j.bytes.begin(), j.bytes.begin() + cut),
                     ReadEnd::TornTail});
  }
  Buffer zeros = j.bytes;
  zeros.resize(zeros.size() + 4096, 0);
  cases.push_back({"zeros after the end", zeros, ReadEnd::TornTail});
  Buffer lastChanged = j.bytes;
  lastChanged.resize(j.undo);
  lastChanged[j.step + 100] ^= 1;
  cases.push_back({"a byte of the last record changed", lastChanged, ReadEnd::TornTail});
  Buffer middleChanged = j.bytes;
  middleChanged[j.step + 100] ^= 1;
  cases.push_back({"a byte of a record before the last changed", middleChanged, ReadEnd::Damaged});
  Buffer garbage = j.bytes;
  garbage.resize(garbage.size() + 40, 0xAB);
  cases.push_back({"other bytes after the end", garbage, ReadEnd::Damaged});
  Buffer older = j.bytes;
  std::copy(kOlderJournalMagic.begin(), kOlderJournalMagic.end(), older.begin());
  cases.push_back({"the first format's magic", older, ReadEnd::OlderFormat});
  cases.push_back({"no magic", Buffer(j.bytes.begin() + 8, j.bytes.end()), ReadEnd::NotAJournal});
  cases.push_back({"part of the magic", Buffer(kJournalMagic.begin(), kJournalMagic.begin() + 5),
                   ReadEnd::Whole});
  for (const Case& c : cases) EXPECT_EQ(ReadJournal(c.bytes).end, c.end) << c.what;
}

// A whole record that cannot follow what came before (a step before any
// document) is damage too, and reading ends before it.
TEST(Record, AWholeRecordThatDoesNotFitIsDamage) {
  const SmallJournal j;
  Buffer bytes(kJournalMagic.begin(), kJournalMagic.end());
  bytes.insert(bytes.end(), j.bytes.begin() + static_cast<long>(j.step), j.bytes.end());
  const JournalContents contents = ReadJournal(bytes);
  EXPECT_FALSE(contents.found);
  EXPECT_EQ(contents.end, ReadEnd::Damaged);
  EXPECT_EQ(contents.endOffset, kJournalMagic.size());
}

}  // namespace
}  // namespace quorvel
