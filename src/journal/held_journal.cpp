#include "journal/held_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include "journal/journal_output.h"

namespace quorvel {

namespace {

[[noreturn]] void Fail(const std::string& path, int error = errno) {
  throw std::system_error(error, std::generic_category(), path);
}

std::string StemOf(const std::string& journalPath) {
  const std::string suffix = kJournalSuffix;
  return journalPath.substr(0, journalPath.size() - suffix.size());
}

std::string NewId() {
  std::random_device random;
  const unsigned long long id = (static_cast<unsigned long long>(random()) << 32) ^ random();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", id);
  return text;
}

// Puts a locked lock file at `lockPath`. It is made and locked under another
// name and only then given its own, so that no other editor ever finds it
// unlocked, and an existing one is never replaced. Returns its descriptor,
// or -1 when a lock file appeared there first or the one being made was
// taken away (a start cleaning up) before it was locked.
int MakeLock(const std::string& lockPath) {
  const std::string making = lockPath + ".making";
  const int fd = open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return -1;
    Fail(making);
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  const int linked = link(making.c_str(), lockPath.c_str());
  const int error = errno;
  unlink(making.c_str());
  if (linked != 0) {
    close(fd);
    if (error == EEXIST || error == ENOENT) return -1;
    Fail(lockPath, error);
  }
  return fd;
}

// The lock at `lockPath` once this process holds it, or -1 when another
// editor does or it is gone.
int LockExisting(const std::string& lockPath) {
  const int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  // Another editor may have removed the lock after it was opened here.
  struct stat held {};
  struct stat named {};
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &held) != 0 ||
      stat(lockPath.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
      held.st_dev != named.st_dev) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

HeldJournal::HeldJournal(int lockFd, std::string journalPath)
    : lockFd_(lockFd), journalPath_(std::move(journalPath)) {}

HeldJournal::HeldJournal(HeldJournal&& other) noexcept
    : lockFd_(std::exchange(other.lockFd_, -1)), journalPath_(std::move(other.journalPath_)) {}

HeldJournal& HeldJournal::operator=(HeldJournal&& other) noexcept {
  if (this != &other) {
    Release();
    lockFd_ = std::exchange(other.lockFd_, -1);
    journalPath_ = std::move(other.journalPath_);
  }
  return *this;
}

HeldJournal::~HeldJournal() { Release(); }

std::string HeldJournal::LockPath() const { return StemOf(journalPath_) + kLockSuffix; }

void HeldJournal::Release() {
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
}

// The lock file goes last: until then no other editor can take the journal.
void HeldJournal::Remove() {
  unlink(journalPath_.c_str());
  unlink(LockPath().c_str());
  Release();
}

std::string HeldJournal::SetAside(const std::string& suffix) {
  const std::string aside = journalPath_ + suffix;
  if (rename(journalPath_.c_str(), aside.c_str()) != 0) Fail(journalPath_);
  unlink(LockPath().c_str());
  Release();
  return aside;
}

HeldJournal CreateJournalLock(const std::string& folder) {
  for (;;) {
    const std::string stem = folder + "/" + NewId();
    const int fd = MakeLock(stem + kLockSuffix);
    if (fd >= 0) return HeldJournal(fd, stem + kJournalSuffix);
  }
}

std::optional<HeldJournal> HoldIfUnheld(const std::string& journalPath) {
  const std::string lockPath = StemOf(journalPath) + kLockSuffix;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = LockExisting(lockPath);
    if (fd < 0 && access(lockPath.c_str(), F_OK) != 0 && errno == ENOENT) {
      fd = MakeLock(lockPath);
      if (fd >= 0) SyncFolderOf(lockPath);
    }
    if (fd < 0) continue;
    HeldJournal held(fd, journalPath);
    // The journal may have gone with its editor while its lock was taken here.
    if (access(journalPath.c_str(), F_OK) == 0) return held;
    return std::nullopt;
  }
  return std::nullopt;
}

bool LockHeld(const std::string& lockPath) {
  const int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

}  // namespace quorvel
