#include "journal/record.h"

#include <algorithm>
#include <cstring>

#include "journal/crc32c.h"

namespace quorvel {

namespace {

struct Header {
  std::uint32_t crc;
  std::uint32_t kind;
  std::uint64_t length;
};

Header Decode(std::span<const unsigned char> bytes) {
  Header h{};
  std::memcpy(&h.crc, bytes.data(), 4);
  std::memcpy(&h.kind, bytes.data() + 4, 4);
  std::memcpy(&h.length, bytes.data() + 8, 8);
  return h;
}

std::uint32_t Crc(std::span<const unsigned char> header, std::span<const unsigned char> payload) {
  return Crc32c(payload.data(), payload.size(), Crc32c(header.data() + 4, kRecordHeaderSize - 4));
}

bool KnownKind(std::uint32_t kind) { return kind >= 1 && kind <= kLastRecordKind; }

// The size of the whole record at the start of `bytes`, if there is one.
std::optional<std::size_t> WholeRecord(std::span<const unsigned char> bytes) {
  if (bytes.size() < kRecordHeaderSize) return std::nullopt;
  const Header h = Decode(bytes);
  if (!KnownKind(h.kind) || h.length > bytes.size() - kRecordHeaderSize) return std::nullopt;
  const auto payload = bytes.subspan(kRecordHeaderSize, static_cast<std::size_t>(h.length));
  if (Crc(bytes, payload) != h.crc) return std::nullopt;
  return kRecordHeaderSize + payload.size();
}

bool AllZero(std::span<const unsigned char> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; });
}

// Whether the bytes from a record that is not whole to the end are what a
// cut write leaves: a header cut short, a record that runs to the end or
// past it, or bytes the system filled with zeros; not a record followed by
// other bytes.
bool LooksTorn(std::span<const unsigned char> rest) {
  if (rest.size() < kRecordHeaderSize || AllZero(rest)) return true;
  const Header h = Decode(rest);
  if (!KnownKind(h.kind)) return false;
  if (h.length >= rest.size() - kRecordHeaderSize) return true;
  const auto after = rest.subspan(kRecordHeaderSize + static_cast<std::size_t>(h.length));
  return AllZero(after);
}

}  // namespace

RecordHeader EncodeRecordHeader(RecordKind kind, std::span<const unsigned char> payload) {
  RecordHeader header{};
  const auto k = static_cast<std::uint32_t>(kind);
  const auto length = static_cast<std::uint64_t>(payload.size());
  std::memcpy(header.data() + 4, &k, 4);
  std::memcpy(header.data() + 8, &length, 8);
  const std::uint32_t crc = Crc(header, payload);
  std::memcpy(header.data(), &crc, 4);
  return header;
}

RecordCursor::RecordCursor(std::span<const unsigned char> bytes) : bytes_(bytes), rest_(bytes) {
  const auto starts = [&](const auto& magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  if (starts(kJournalMagic)) {
    rest_ = bytes.subspan(kJournalMagic.size());
  } else if (starts(kOlderJournalMagic)) {
    Stop(ReadEnd::OlderFormat);
  } else if (bytes.size() >= kJournalMagic.size() ||
             !std::equal(bytes.begin(), bytes.end(), kJournalMagic.begin())) {
    Stop(ReadEnd::NotAJournal);
  } else {
    // Less than the magic, and the start of it: a journal whose editor ended
    // as it made it, which holds nothing.
    rest_ = bytes.subspan(bytes.size());
  }
}

std::optional<RecordCursor::Record> RecordCursor::Next() {
  if (rest_.empty()) return std::nullopt;
  const std::optional<std::size_t> size = WholeRecord(rest_);
  if (!size) return Stop(LooksTorn(rest_) ? ReadEnd::TornTail : ReadEnd::Damaged);
  const Header h = Decode(rest_);
  const Record record{static_cast<RecordKind>(h.kind), rest_.subspan(kRecordHeaderSize, *size - kRecordHeaderSize)};
  rest_ = rest_.subspan(*size);
  lastSize_ = *size;
  return record;
}

void RecordCursor::RefuseLast() {
  rest_ = {rest_.data() - lastSize_, rest_.size() + lastSize_};
  lastSize_ = 0;
  Stop(ReadEnd::Damaged);
}

std::optional<RecordCursor::Record> RecordCursor::Stop(ReadEnd end) {
  end_ = end;
  // Offset() keeps pointing at the record where reading ended.
  rest_ = rest_.first(0);
  return std::nullopt;
}

}  // namespace quorvel
