// The journal reader on hostile bytes: read as they are, and once more with
// every record's checksum made right, so that the payloads are reached too.
// Whatever it reads is replayed into a history.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "journal/journal_reader.h"
#include "journal/recovery.h"

namespace {

void ReadAndReplay(std::span<const unsigned char> bytes) {
  const quorvel::JournalContents contents = quorvel::ReadJournal(bytes);
  if (!contents.found) return;
  std::unique_ptr<quorvel::Recovery> recovery = quorvel::BuildRecovery(contents);
  static const quorvel::ColourTable palette{};
  quorvel::EndAtBlankStart(*recovery, 320, 320, {"*.bmp", "Quorvel"}, &palette);
}

// The input's records with their checksums recomputed; the input need not
// start with the journal's magic.
std::vector<unsigned char> Sealed(std::span<const unsigned char> rest) {
  std::vector<unsigned char> out(quorvel::kJournalMagic.begin(), quorvel::kJournalMagic.end());
  while (rest.size() >= 16) {
    std::uint32_t kind = 0;
    std::uint16_t length = 0;
    std::memcpy(&kind, rest.data(), 4);
    std::memcpy(&length, rest.data() + 4, 2);
    rest = rest.subspan(16);
    const auto payload = rest.first(std::min<std::size_t>(length, rest.size()));
    rest = rest.subspan(payload.size());
    const auto header = quorvel::EncodeRecordHeader(static_cast<quorvel::RecordKind>(kind % (quorvel::kLastRecordKind + 1)), payload);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), payload.begin(), payload.end());
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  ReadAndReplay(bytes);
  ReadAndReplay(Sealed(bytes));
  return 0;
}
