#include "journal/record.h"

#include <algorithm>
#include <cstring>

#include "journal/checksum.h"

namespace quorvel {

namespace {

constexpr std::uint32_t kLastKind = static_cast<std::uint32_t>(RecordKind::Clean);

std::uint64_t Sum(RecordKind kind, std::span<const unsigned char> payload) {
  const std::uint64_t seed = (std::uint64_t{static_cast<std::uint32_t>(kind)} << 56) ^ payload.size();
  return Checksum(payload.data(), payload.size(), seed);
}

template <typename T>
T Load(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <typename T>
void Store(unsigned char* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

}  // namespace

std::array<unsigned char, kRecordHeaderSize> EncodeRecordHeader(RecordKind kind,
                                                                std::span<const unsigned char> payload) {
  std::array<unsigned char, kRecordHeaderSize> header{};
  Store(header.data(), static_cast<std::uint32_t>(kind));
  Store(header.data() + 8, static_cast<std::uint64_t>(payload.size()));
  Store(header.data() + 16, Sum(kind, payload));
  return header;
}

std::optional<RecordHeader> DecodeRecordHeader(std::span<const unsigned char> bytes,
                                               std::uint64_t following) {
  if (bytes.size() < kRecordHeaderSize) return std::nullopt;
  const auto kind = Load<std::uint32_t>(bytes.data());
  const auto spare = Load<std::uint32_t>(bytes.data() + 4);
  const auto length = Load<std::uint64_t>(bytes.data() + 8);
  if (kind == 0 || kind > kLastKind || spare != 0) return std::nullopt;
  if (length > following) return std::nullopt;
  return RecordHeader{static_cast<RecordKind>(kind), length, Load<std::uint64_t>(bytes.data() + 16)};
}

bool PayloadMatches(const RecordHeader& header, std::span<const unsigned char> payload) {
  return payload.size() == header.length && Sum(header.kind, payload) == header.checksum;
}

RecordCursor::RecordCursor(std::span<const unsigned char> bytes) {
  if (bytes.size() >= kJournalMagic.size() &&
      std::equal(kJournalMagic.begin(), kJournalMagic.end(), bytes.begin())) {
    rest_ = bytes.subspan(kJournalMagic.size());
  }
}

std::optional<RecordCursor::Record> RecordCursor::Next() {
  if (rest_.size() < kRecordHeaderSize) return std::nullopt;
  const std::optional<RecordHeader> header =
      DecodeRecordHeader(rest_, rest_.size() - kRecordHeaderSize);
  if (!header) {
    rest_ = {};
    return std::nullopt;
  }
  const auto payload = rest_.subspan(kRecordHeaderSize, header->length);
  if (!PayloadMatches(*header, payload)) {
    rest_ = {};
    return std::nullopt;
  }
  rest_ = rest_.subspan(kRecordHeaderSize + header->length);
  return Record{header->kind, payload};
}

}  // namespace quorvel
