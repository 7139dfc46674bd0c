/*
 * Writes one journal file. A fresh file is created exclusively and starts with the magic bytes,
 * and records are appended to it with writev. Once the tracked size reaches compactAt_, the file
 * is read back with ReadJournal and rewritten by Rewrite into a ".new" file, which is synced and
 * renamed over the original. The rewritten object is then moved into *this, so the descriptor,
 * size and threshold all switch to the new file together. PutBefore uses the same Rewrite path to
 * put another journal's steps ahead of this file's own. WriteContents and WriteSteps turn a
 * JournalContents back into records.
 */
#include "journal/journal_output.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "journal/step_payload.h"

namespace quorvel {

namespace {

// No compaction happens below 1 MiB.
constexpr std::uint64_t kCompactionFloor = std::uint64_t{1} << 20;

[[noreturn]] void Fail(const std::string& path, int error = errno) {
  throw std::system_error(error, std::generic_category(), path);
}

// Loops over short writes. After each writev, parts written in full are skipped and the partly
// written part is advanced: with parts of 8 and 100 bytes and 20 written, the first is skipped
// (left 12) and the second starts 12 bytes in with 88 left. EINTR retries.
void WriteAll(int fd, iovec* parts, int count, const std::string& path) {
  while (count > 0) {
    const ssize_t wrote = writev(fd, parts, count);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      Fail(path);
    }
    auto left = static_cast<std::size_t>(wrote);
    while (count > 0 && left >= parts->iov_len) {
      left -= parts->iov_len;
      ++parts;
      --count;
    }
    if (count > 0) {
      parts->iov_base = static_cast<char*>(parts->iov_base) + left;
      parts->iov_len -= left;
    }
  }
}

}  // namespace

void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // With no slash the folder is "." and with a leading slash only it is "/"; "/a/b.j" gives "/a".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail(folder);
  if (fsync(fd) != 0) {
    // errno is kept before close can overwrite it.
    const int error = errno;
    close(fd);
    Fail(folder, error);
  }
  close(fd);
}

JournalOutput::JournalOutput(std::string path) : JournalOutput(std::move(path), Fresh{}) {
  // The public constructor makes the new entry durable; the Fresh one skips this because Rewrite
  // syncs the folder after its rename instead.
  SyncFolderOf(path_);
}

JournalOutput::JournalOutput(std::string path, Fresh) : path_(std::move(path)) {
  // O_EXCL fails if the file exists; O_APPEND puts every write at the end.
  fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_APPEND, 0600);
  if (fd_ < 0) Fail(path_);
  iovec magic{const_cast<unsigned char*>(kJournalMagic.data()), kJournalMagic.size()};
  WriteAll(fd_, &magic, 1, path_);
  // size_ is tracked here, never asked of the file: the magic, then each header and payload.
  size_ = kJournalMagic.size();
  compactAt_ = kCompactionFloor;
}

JournalOutput::JournalOutput(JournalOutput&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      compactAt_(other.compactAt_) {}

JournalOutput& JournalOutput::operator=(JournalOutput&& other) noexcept {
  if (this != &other) {
    // The current descriptor is closed before the other's is taken.
    Close();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    compactAt_ = other.compactAt_;
  }
  return *this;
}

JournalOutput::~JournalOutput() { Close(); }

void JournalOutput::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void JournalOutput::Write(RecordKind kind, std::span<const unsigned char> payload) {
  auto header = EncodeRecordHeader(kind, payload);
  iovec parts[2] = {{header.data(), header.size()},
                    {const_cast<unsigned char*>(payload.data()), payload.size()}};
  // An empty payload sends only the header.
  WriteAll(fd_, parts, payload.empty() ? 1 : 2, path_);
  size_ += kRecordHeaderSize + payload.size();
}

void JournalOutput::Sync() {
  if (fdatasync(fd_) != 0) Fail(path_);
}

void JournalOutput::CompactIfWorthIt() {
  if (size_ < compactAt_) return;
  const Bytes bytes = ReadJournalFile(path_);
  const JournalContents contents = ReadJournal(bytes);
  // Raising the threshold keeps a file that cannot be compacted from being read back after every
  // write.
  if (contents.end != ReadEnd::Whole || !contents.found) {
    // What follows the first record not whole would be lost: keep it all.
    compactAt_ = size_ * 2;
    return;
  }
  Rewrite([&](JournalOutput& fresh) {
    // All steps are written, undone ones included, and WriteSteps then writes the undos again, so
    // redo still works after compaction.
    WriteContents(fresh, contents, contents.steps.Items().size(), true);
  });
}

void JournalOutput::PutBefore(const JournalContents& left, std::size_t kept,
                              std::span<const unsigned char> blank) {
  const Bytes bytes = ReadJournalFile(path_);
  const JournalContents own = ReadJournal(bytes);
  // The file must read whole and hold a document; otherwise EIO is thrown and the file is left
  // untouched.
  if (own.end != ReadEnd::Whole || !own.found) Fail(path_, EIO);
  Rewrite([&](JournalOutput& fresh) {
    // A Restart that ends `left` is not carried over.
    const std::size_t steps = RecoveredSteps(left);
    WriteContents(fresh, left, steps, false);
    fresh.Write(RecordKind::Restart, blank);
    // The start may have been renamed (a Save As) before any step of its own.
    fresh.Write(RecordKind::Names, EncodeNames(own.baseNames));
    // The put-before steps plus the Restart make steps + 1 items, and all but `kept` are dropped:
    // with 5 steps and kept 3, the loop writes 3 DropOldest records. With kept at least steps + 1,
    // it writes none.
    for (std::size_t dropped = kept; dropped < steps + 1; ++dropped) {
      fresh.Write(RecordKind::DropOldest, {});
    }
    // Its own steps follow, no longer clean anywhere: work that no file has
    // lies before them.
    WriteSteps(fresh, own, own.steps.Items().size(), false);
  });
}

void JournalOutput::Rewrite(const std::function<void(JournalOutput&)>& write) {
  const std::string fresh = path_ + ".new";
  // A leftover ".new" from a crash would make the O_EXCL create fail.
  unlink(fresh.c_str());
  JournalOutput rewritten(fresh, Fresh{});
  write(rewritten);
  // The sync before the rename means the new file is on disk before it takes the journal's name.
  rewritten.Sync();
  if (rename(fresh.c_str(), path_.c_str()) != 0) Fail(path_);
  SyncFolderOf(path_);
  // The rename moved the file but the descriptor still refers to it; only the name needs updating.
  rewritten.path_ = path_;
  // The next compaction comes at twice the rewritten size, but never below the floor: a 3 MiB
  // result compacts again at 6 MiB.
  rewritten.compactAt_ = std::max(kCompactionFloor, rewritten.size_ * 2);
  *this = std::move(rewritten);
}

void WriteContents(JournalOutput& out, const JournalContents& contents, std::size_t upto,
                   bool keepClean) {
  out.Write(RecordKind::Document,
            EncodeDocument(contents.base, contents.baseNames,
                           contents.basePalette ? &*contents.basePalette : nullptr));
  WriteSteps(out, contents, upto, keepClean);
}

void WriteSteps(JournalOutput& out, const JournalContents& contents, std::size_t upto,
                bool keepClean) {
  if (!contents.strip.empty()) out.Write(RecordKind::Strip, contents.strip);
  const std::optional<std::size_t> clean = keepClean ? contents.steps.Clean() : std::nullopt;
  // Only an optional holding 0 matches: the document itself is the clean point, so Clean comes
  // before any step.
  if (clean == 0u) out.Write(RecordKind::Clean, {});
  for (std::size_t i = 0; i < upto; ++i) {
    const JournalStep& step = contents.steps.Items()[i];
    out.Write(step.kind, step.payload);
    // The names record follows its step directly, because the reader attaches names to the last
    // done step.
    if (step.names) out.Write(RecordKind::Names, EncodeNames(*step.names));
    // clean == 2 puts the mark after the second step.
    if (clean == i + 1) out.Write(RecordKind::Clean, {});
  }
  // Steps past Done are undone again: upto 5 with Done 3 writes 2 Undo records. When upto is at or
  // below Done, none are written.
  for (std::size_t i = contents.steps.Done(); i < upto; ++i) out.Write(RecordKind::Undo, {});
}

}  // namespace quorvel
