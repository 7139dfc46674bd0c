#pragma once

// The records of a journal file. A journal is the magic, then records, each
// a 16-byte header and its payload:
//
//   bytes 0-3   CRC-32C of header bytes 4-15 and of the payload
//   bytes 4-7   kind
//   bytes 8-15  the payload's length
//
// in the machine's own byte order (a journal is read back on the machine that
// wrote it). A record whose bytes were cut, changed or moved fails its CRC.
//
// Adding a kind: give it the next number (numbers are never reused, a kind
// unknown to a reader ends the journal there), write it where the editor's
// state changes (the recorder for what the history tells, the journal for
// the rest), read it in the reader's ContentsBuilder::Take, and write it
// again in WriteContents so that compaction keeps it. A kind that is not an
// undo step but the latest value of something (a setting, a view) keeps that
// value in JournalContents, where the reader leaves the last one it met.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quorvel {

inline constexpr std::array<unsigned char, 8> kJournalMagic{'Q', 'V', 'J', 'O', 'U', 'R', 0, 2};
// Journals of the first format, summed otherwise: refused, not read.
inline constexpr std::array<unsigned char, 8> kOlderJournalMagic{'Q', 'V', 'J', 'O', 'U', 'R', 0, 1};

enum class RecordKind : std::uint32_t {
  Document = 1,  // the document from which the steps go: a step payload with names, the palette
                 // (when the editor keeps one) and a whole sheet
  Step = 2,      // a step's result: a step payload, with the palette when the step changed it
  Restart = 3,   // a step to another editor's blank start: a blank whole sheet, its names and palette
  Undo = 4,
  Redo = 5,
  DropOldest = 6,
  DropNewest = 7,
  Names = 8,  // the document's names changed outside a step: a step payload of names alone
  Clean = 9,  // the document is now the one last opened or saved
  Strip = 10,  // the animation strip as it stands now: not a step (strip_record.h)
};
inline constexpr std::uint32_t kLastRecordKind = 10;

inline constexpr std::size_t kRecordHeaderSize = 16;
using RecordHeader = std::array<unsigned char, kRecordHeaderSize>;

RecordHeader EncodeRecordHeader(RecordKind kind, std::span<const unsigned char> payload);

// How reading a journal's bytes ended.
enum class ReadEnd {
  Whole,        // at the end of the bytes
  TornTail,     // at a last write that was cut short: a crash while writing, nothing lost
  Damaged,      // at a record that is not whole or does not fit, with other bytes after it
  NotAJournal,  // no journal's magic at the start
  OlderFormat,  // a journal of the first format
};

// The records of a journal's bytes, one by one, up to the first that is not
// whole; End() then tells why reading ended, Offset() where.
class RecordCursor {
 public:
  struct Record {
    RecordKind kind;
    std::span<const unsigned char> payload;
  };

  explicit RecordCursor(std::span<const unsigned char> bytes);
  std::optional<Record> Next();
  // A whole record that does not fit what came before ends the reading as
  // damage; the record just read is the first not taken.
  void RefuseLast();

  ReadEnd End() const { return end_; }
  std::size_t Offset() const { return static_cast<std::size_t>(rest_.data() - bytes_.data()); }

 private:
  std::optional<Record> Stop(ReadEnd end);

  std::span<const unsigned char> bytes_;
  std::span<const unsigned char> rest_;
  std::size_t lastSize_ = 0;
  ReadEnd end_ = ReadEnd::Whole;
};

}  // namespace quorvel
