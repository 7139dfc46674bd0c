#pragma once

// A journal held by this process. Each journal `<id>.journal` has a lock file
// `<id>.lock` that its editor holds (flock) for as long as it runs, so that
// no other editor writes, takes or removes it. Files only, on any thread;
// every failure throws std::system_error.

#include <optional>
#include <string>

namespace quorvel {

inline constexpr const char* kJournalSuffix = ".journal";
inline constexpr const char* kLockSuffix = ".lock";

class HeldJournal {
 public:
  HeldJournal() = default;
  HeldJournal(int lockFd, std::string journalPath);
  HeldJournal(HeldJournal&& other) noexcept;
  HeldJournal& operator=(HeldJournal&& other) noexcept;
  HeldJournal(const HeldJournal&) = delete;
  HeldJournal& operator=(const HeldJournal&) = delete;
  ~HeldJournal();  // lets go of the lock, leaving the files

  const std::string& JournalPath() const { return journalPath_; }
  std::string LockPath() const;
  bool Held() const { return lockFd_ >= 0; }
  // Deletes the journal and its lock file, then lets go of the lock.
  void Remove();
  // Renames the journal to its name followed by `suffix`, where no start
  // looks for journals, and removes its lock; returns the new name.
  std::string SetAside(const std::string& suffix);

 private:
  void Release();

  int lockFd_ = -1;
  std::string journalPath_;
};

// A new journal's names, locked before the journal file exists (the writer
// makes the folder entries durable when it makes the journal).
HeldJournal CreateJournalLock(const std::string& folder);

// The journal at `journalPath`, now held by this process, if it exists and
// no editor holds it; one whose lock file is missing gets one.
std::optional<HeldJournal> HoldIfUnheld(const std::string& journalPath);

// Whether the lock file at `lockPath` is held by a running editor (this
// process's own locks count as held).
bool LockHeld(const std::string& lockPath);

}  // namespace quorvel
