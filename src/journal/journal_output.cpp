#include "journal/journal_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "journal/step_payload.h"

namespace quorvel {

namespace {

constexpr std::uint64_t kCompactionFloor = std::uint64_t{1} << 20;

[[noreturn]] void Fail(const std::string& path) {
  throw std::system_error(errno, std::generic_category(), path);
}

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

void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

Bytes ReadJournalFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) Fail(path);
  struct stat info {};
  const bool sized = fstat(fd, &info) == 0;
  int error = sized ? 0 : errno;
  Bytes bytes(sized ? static_cast<std::size_t>(info.st_size) : 0);
  std::size_t at = 0;
  while (error == 0 && at < bytes.size()) {
    const ssize_t got = pread(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
    } else if (got == 0) {
      error = EIO;  // the file ended before the size it had
    } else {
      at += static_cast<std::size_t>(got);
    }
  }
  close(fd);
  if (error != 0) throw std::system_error(error, std::generic_category(), path);
  return bytes;
}

JournalOutput::JournalOutput(std::string path) : path_(std::move(path)) {
  fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_APPEND, 0600);
  if (fd_ < 0) Fail(path_);
  iovec magic{const_cast<unsigned char*>(kJournalMagic.data()), kJournalMagic.size()};
  WriteAll(fd_, &magic, 1, path_);
  size_ = kJournalMagic.size();
}

JournalOutput::JournalOutput(JournalOutput&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      baseBytes_(other.baseBytes_),
      steps_(std::move(other.steps_)) {}

JournalOutput& JournalOutput::operator=(JournalOutput&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    baseBytes_ = other.baseBytes_;
    steps_ = std::move(other.steps_);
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
  WriteAll(fd_, parts, payload.empty() ? 1 : 2, path_);
  const std::uint64_t bytes = kRecordHeaderSize + payload.size();
  size_ += bytes;
  if (FollowMove(steps_, kind)) return;
  if (kind == RecordKind::Document) {
    steps_.Clear();
    baseBytes_ = bytes;
  } else if (kind == RecordKind::Step || kind == RecordKind::Restart) {
    steps_.Add({kind, bytes});
  } else if (kind == RecordKind::DropOldest) {
    steps_.DropOldest();
  }
}

void JournalOutput::Sync() {
  if (fdatasync(fd_) != 0) Fail(path_);
}

std::uint64_t JournalOutput::LiveBytes() const {
  std::uint64_t live = kJournalMagic.size() + baseBytes_;
  for (const Sized& step : steps_.Items()) live += step.bytes;
  return live;
}

void JournalOutput::CompactIfWorthIt() {
  const std::uint64_t live = LiveBytes();
  if (size_ - live <= std::max(kCompactionFloor, live / 4)) return;
  const Bytes bytes = ReadJournalFile(path_);
  const JournalContents contents = ReadJournal(bytes);
  const std::string fresh = path_ + ".new";
  unlink(fresh.c_str());
  JournalOutput compacted(fresh);
  WriteContents(compacted, contents, contents.steps.Items().size(), true);
  compacted.Sync();
  if (rename(fresh.c_str(), path_.c_str()) != 0) Fail(path_);
  SyncFolderOf(path_);
  compacted.path_ = path_;
  *this = std::move(compacted);
}

void WriteContents(JournalOutput& out, const JournalContents& contents, std::size_t upto,
                   bool keepClean) {
  out.Write(RecordKind::Document, EncodeDocument(contents.base, contents.baseNames));
  const std::optional<std::size_t> clean = keepClean ? contents.steps.Clean() : std::nullopt;
  if (clean == 0u) out.Write(RecordKind::Clean, {});
  for (std::size_t i = 0; i < upto; ++i) {
    const JournalStep& step = contents.steps.Items()[i];
    out.Write(step.kind, step.payload);
    if (step.names) out.Write(RecordKind::Names, EncodeNames(*step.names));
    if (clean == i + 1) out.Write(RecordKind::Clean, {});
  }
  for (std::size_t i = contents.steps.Done(); i < upto; ++i) out.Write(RecordKind::Undo, {});
}

std::size_t RecoveredSteps(const JournalContents& contents) {
  const auto& steps = contents.steps.Items();
  std::size_t done = contents.steps.Done();
  while (done > 0 && done == steps.size() && steps[done - 1].kind == RecordKind::Restart) --done;
  return done;
}

}  // namespace quorvel
