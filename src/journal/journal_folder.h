#pragma once

// The folder of journals, shared by every editor of the user: each journal
// `<id>.journal` has a lock file `<id>.lock` that its editor holds (flock)
// while it runs, so that no other editor writes or takes it. Files only,
// on any thread; every failure throws std::system_error.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// Where journals are kept: $XDG_STATE_HOME/quorvel, or ~/.local/state/quorvel
// when that is unset or not an absolute path. Empty when neither is known.
std::string JournalFolder(const char* stateHome, const char* home);

// Makes the folder (readable by its owner only) and checks that it is a
// folder of this user's; throws std::system_error otherwise.
void PrepareJournalFolder(const std::string& folder);

// A journal held by this process: its lock file stays locked (flock) for as
// long as this lives, so no other editor writes or takes the journal.
class HeldJournal {
 public:
  HeldJournal() = default;
  HeldJournal(int lockFd, std::string journalPath, std::string lockPath);
  HeldJournal(HeldJournal&& other) noexcept;
  HeldJournal& operator=(HeldJournal&& other) noexcept;
  HeldJournal(const HeldJournal&) = delete;
  HeldJournal& operator=(const HeldJournal&) = delete;
  ~HeldJournal();  // lets go of the lock, leaving the files

  const std::string& JournalPath() const { return journalPath_; }
  bool Held() const { return lockFd_ >= 0; }
  // Deletes the journal and its lock file, then lets go of the lock.
  void Remove();

 private:
  void Release();

  int lockFd_ = -1;
  std::string journalPath_;
  std::string lockPath_;
};

// A new journal's names, locked before the journal file exists; throws
// std::system_error.
HeldJournal CreateJournalLock(const std::string& folder);

// The newest journal in the folder whose editor is gone, now held by this
// process, other than those at `passed` (journal paths); whether it holds
// work is for its reader to find out, so that this costs the same for any
// size. Journals without a lock file, whose editor died making them, are
// removed on the way.
std::optional<HeldJournal> TakeNewestUnheld(const std::string& folder,
                                            const std::vector<std::string>& passed = {});

// Removes the oldest journals no editor holds until at most `keep` are left.
void PruneJournals(const std::string& folder, std::size_t keep);

}  // namespace quorvel
