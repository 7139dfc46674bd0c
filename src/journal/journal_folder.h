#pragma once

// The folder of journals, shared by every editor of one user: where it is,
// what is in it, and the clean-up of what crashes and time leave there.
// Files only, on any thread; every failure throws std::system_error.

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "journal/held_journal.h"

namespace quorvel {

// How long a journal left unsaved is kept, counted from its last change.
inline constexpr std::chrono::hours kLeftWorkKept{14 * 24};

// Where journals are kept: $XDG_STATE_HOME/quorvel, or ~/.local/state/quorvel
// when that is unset or not an absolute path. Empty when neither is known.
std::string JournalFolder(const char* stateHome, const char* home);

// Makes the folder readable by its owner only (a folder of this user's
// that others may read or enter is made so); refuses one that is not this
// user's own.
void PrepareJournalFolder(const std::string& folder);

struct JournalFile {
  std::string path;
  timespec changed{};
};
// The journals in the folder, newest first.
std::vector<JournalFile> ListJournals(const std::string& folder);

// The newest journal in the folder no editor holds, now held by this
// process, other than those at `passed` (journal paths). Nothing is read.
std::optional<HeldJournal> TakeNewestUnheld(const std::string& folder,
                                            const std::vector<std::string>& passed = {});

// Removes what a crash leaves behind (a compaction's `.new` file, a lock
// file being made, a lock file without its journal) and journals and
// journals set aside that have not changed for `kept`, counted back from
// `now`. Nothing of a running editor's is touched.
void CleanUpJournalFolder(const std::string& folder, std::chrono::system_clock::time_point now,
                          std::chrono::seconds kept = kLeftWorkKept);

}  // namespace quorvel
