#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {

// A journal file is its magic followed by records, each a header (kind,
// payload length, checksum of both and of the payload) and its payload.
// Numbers are in the machine's own byte order: a journal is read back on
// the machine that wrote it.
inline constexpr std::array<unsigned char, 8> kJournalMagic{'Q', 'V', 'J', 'O', 'U', 'R', 0, 1};

enum class RecordKind : std::uint32_t {
  Document = 1,  // the document from which the steps go: a step payload with names and a whole sheet
  Step = 2,      // a step's result: a step payload
  Restart = 3,   // a new editor started on the document: a blank whole sheet and its names
  Undo = 4,
  Redo = 5,
  DropOldest = 6,
  DropNewest = 7,
  Names = 8,  // the document's names changed outside a step: a step payload of names alone
  Clean = 9,  // the document is now the one last opened or saved
};

inline constexpr std::size_t kRecordHeaderSize = 24;

struct RecordHeader {
  RecordKind kind;
  std::uint64_t length;
  std::uint64_t checksum;
};

// The header of a record of `kind` whose payload is `payload`.
std::array<unsigned char, kRecordHeaderSize> EncodeRecordHeader(RecordKind kind,
                                                                std::span<const unsigned char> payload);
// The header at the start of `bytes`, if it names a known kind and its
// payload fits in the `following` bytes after it; the payload is not checked.
std::optional<RecordHeader> DecodeRecordHeader(std::span<const unsigned char> bytes,
                                               std::uint64_t following);
bool PayloadMatches(const RecordHeader& header, std::span<const unsigned char> payload);

// The records of a journal's bytes, one by one, up to the first that is cut
// short or damaged: everything before it is whole.
class RecordCursor {
 public:
  struct Record {
    RecordKind kind;
    std::span<const unsigned char> payload;
  };

  // Empty unless the bytes start with the journal's magic.
  explicit RecordCursor(std::span<const unsigned char> bytes);
  std::optional<Record> Next();

 private:
  std::span<const unsigned char> rest_;
};

}  // namespace quorvel
