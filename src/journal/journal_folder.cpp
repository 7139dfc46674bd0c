#include "journal/journal_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

const std::string kJournalSuffix = ".journal";
const std::string kLockSuffix = ".lock";

[[noreturn]] void Fail(const std::string& path, int error = errno) {
  throw std::system_error(error, std::generic_category(), path);
}

// Makes `path` and its missing parents with the given mode.
void MakeFolders(const std::string& path, mode_t mode) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST) Fail(part);
    if (slash == std::string::npos) return;
  }
}

struct Candidate {
  std::string stem;  // the folder and the journal's id
  timespec changed{};
};

bool Newer(const Candidate& a, const Candidate& b) {
  if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec > b.changed.tv_sec;
  return a.changed.tv_nsec > b.changed.tv_nsec;
}

// The journals in the folder, newest first.
std::vector<Candidate> ListJournals(const std::string& folder) {
  std::vector<Candidate> found;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return found;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= kJournalSuffix.size() ||
        name.compare(name.size() - kJournalSuffix.size(), kJournalSuffix.size(), kJournalSuffix) !=
            0) {
      continue;
    }
    const std::string path = folder + "/" + name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    found.push_back({path.substr(0, path.size() - kJournalSuffix.size()), info.st_mtim});
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), Newer);
  return found;
}

// The lock of a journal whose editor is gone, now ours; nullopt while its
// editor runs, or when the files went away meanwhile.
std::optional<HeldJournal> LockIfUnheld(const std::string& stem) {
  const std::string lockPath = stem + kLockSuffix;
  const int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // A journal without a lock file was left by an editor that died before it
    // had made both: it holds nothing yet.
    return errno == ENOENT ? std::optional<HeldJournal>(HeldJournal(-1, stem + kJournalSuffix, ""))
                           : std::nullopt;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return std::nullopt;
  }
  // Another editor may have removed the files after we opened the lock.
  struct stat held {};
  struct stat named {};
  if (fstat(fd, &held) != 0 || stat(lockPath.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
      held.st_dev != named.st_dev) {
    close(fd);
    return std::nullopt;
  }
  return HeldJournal(fd, stem + kJournalSuffix, lockPath);
}

std::string NewId() {
  std::random_device random;
  const unsigned long long id = (static_cast<unsigned long long>(random()) << 32) ^ random();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", id);
  return text;
}

}  // namespace

std::string JournalFolder(const char* stateHome, const char* home) {
  if (stateHome != nullptr && stateHome[0] == '/') return std::string(stateHome) + "/quorvel";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/quorvel";
  return {};
}

void PrepareJournalFolder(const std::string& folder) {
  if (folder.empty()) Fail("no home folder", ENOENT);
  MakeFolders(folder, 0700);
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) Fail(folder);
  if (!S_ISDIR(info.st_mode)) Fail(folder, ENOTDIR);
  if (info.st_uid != geteuid()) Fail(folder, EPERM);
  if (access(folder.c_str(), W_OK | X_OK) != 0) Fail(folder);
}

HeldJournal::HeldJournal(int lockFd, std::string journalPath, std::string lockPath)
    : lockFd_(lockFd), journalPath_(std::move(journalPath)), lockPath_(std::move(lockPath)) {}

HeldJournal::HeldJournal(HeldJournal&& other) noexcept
    : lockFd_(std::exchange(other.lockFd_, -1)),
      journalPath_(std::move(other.journalPath_)),
      lockPath_(std::move(other.lockPath_)) {}

HeldJournal& HeldJournal::operator=(HeldJournal&& other) noexcept {
  if (this != &other) {
    Release();
    lockFd_ = std::exchange(other.lockFd_, -1);
    journalPath_ = std::move(other.journalPath_);
    lockPath_ = std::move(other.lockPath_);
  }
  return *this;
}

HeldJournal::~HeldJournal() { Release(); }

void HeldJournal::Release() {
  if (lockFd_ >= 0) close(lockFd_);
  lockFd_ = -1;
}

// The lock file goes last: until then no other editor can take the journal.
void HeldJournal::Remove() {
  if (!journalPath_.empty()) unlink(journalPath_.c_str());
  if (!lockPath_.empty()) unlink(lockPath_.c_str());
  Release();
}

HeldJournal CreateJournalLock(const std::string& folder) {
  for (;;) {
    const std::string stem = folder + "/" + NewId();
    const std::string lockPath = stem + kLockSuffix;
    // Made and locked under another name, so that no other editor ever sees
    // the lock file unlocked.
    const std::string making = stem + ".making";
    const int fd = open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      Fail(making);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || rename(making.c_str(), lockPath.c_str()) != 0) {
      const int error = errno;
      close(fd);
      unlink(making.c_str());
      Fail(lockPath, error);
    }
    return HeldJournal(fd, stem + kJournalSuffix, lockPath);
  }
}

std::optional<HeldJournal> TakeNewestUnheld(const std::string& folder,
                                            const std::vector<std::string>& passed) {
  for (const Candidate& candidate : ListJournals(folder)) {
    if (std::find(passed.begin(), passed.end(), candidate.stem + kJournalSuffix) != passed.end()) {
      continue;
    }
    std::optional<HeldJournal> held = LockIfUnheld(candidate.stem);
    if (!held) continue;
    if (held->Held()) return held;
    held->Remove();
  }
  return std::nullopt;
}

void PruneJournals(const std::string& folder, std::size_t keep) {
  const std::vector<Candidate> journals = ListJournals(folder);
  std::size_t left = journals.size();
  for (auto it = journals.rbegin(); it != journals.rend() && left > keep; ++it) {
    std::optional<HeldJournal> held = LockIfUnheld(it->stem);
    if (!held) continue;
    held->Remove();
    --left;
  }
}

}  // namespace quorvel
