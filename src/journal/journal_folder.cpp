/*
 * Finds the per-user journal folder, makes it and checks that this user owns it, lists the journal
 * files in it newest first, and removes what is left behind. PlainFiles is the one folder scan.
 * ListJournals filters that scan by the journal suffix and sorts it by change time.
 * TakeNewestUnheld walks the sorted list and keeps the first journal HoldIfUnheld grants.
 * CleanUpJournalFolder walks the same scan: it removes old journals through a hold and other
 * leftovers when Stale says so. Setup failures throw std::system_error through Fail; the scan
 * skips entries it cannot stat and gives an empty list when the folder cannot be opened.
 */
#include "journal/journal_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace quorvel {

namespace {

[[noreturn]] void Fail(const std::string& path, int error = errno) {
  throw std::system_error(error, std::generic_category(), path);
}

// Makes `path` and its missing parents with the given mode.
void MakeFolders(const std::string& path, mode_t mode) {
  // The search starts at index 1 so a leading '/' does not produce an empty prefix. Each prefix is
  // made in turn, and the last pass, with npos, makes the whole path: "/a/b" makes "/a" and then
  // "/a/b". EEXIST is accepted so that parents that already exist pass.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST) Fail(part);
    if (slash == std::string::npos) return;
  }
}

bool EndsWith(const std::string& name, const std::string& suffix) {
  // The name must be strictly longer than the suffix, so a file named just the suffix does not
  // match.
  return name.size() > suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Cut(const std::string& name, const std::string& suffix) {
  return name.substr(0, name.size() - suffix.size());
}

bool Newer(const JournalFile& a, const JournalFile& b) {
  // Seconds decide first and nanoseconds only break ties. Equal times compare false, so std::sort
  // gets a strict ordering and puts the newest first.
  if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec > b.changed.tv_sec;
  return a.changed.tv_nsec > b.changed.tv_nsec;
}

// The plain files in the folder with their last change.
std::vector<JournalFile> PlainFiles(const std::string& folder) {
  std::vector<JournalFile> found;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened, such as one not yet made, yields an empty list instead of an
  // error.
  if (dir == nullptr) return found;
  while (const dirent* entry = readdir(dir)) {
    // "." and ".." also come from readdir but fail S_ISREG; lstat does not follow links, so
    // symbolic links are never listed.
    const std::string path = folder + "/" + entry->d_name;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) found.push_back({path, info.st_mtim});
  }
  closedir(dir);
  return found;
}

// Any access error other than ENOENT (for example EACCES) counts as existing, so a lock file stays
// when its journal's absence cannot be shown.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0 || errno != ENOENT; }

// What the clean-up does with one file: whether to remove it.
bool Stale(const JournalFile& file, std::chrono::system_clock::time_point oldest) {
  const std::string& path = file.path;
  // Only whole seconds are compared with the cutoff.
  const bool old = std::chrono::system_clock::from_time_t(file.changed.tv_sec) < oldest;
  if (EndsWith(path, std::string(kJournalSuffix) + ".new")) {
    // For "<base><journal suffix>.new", the lock checked is "<base><lock suffix>": the leftover
    // goes only when no editor holds that journal.
    return !LockHeld(Cut(path, std::string(kJournalSuffix) + ".new") + kLockSuffix);
  }
  // A ".making" file is checked as a lock at its own path.
  if (EndsWith(path, ".making")) return !LockHeld(path);
  if (EndsWith(path, kLockSuffix)) {
    // A lock file goes only when its journal is gone and nobody holds the lock.
    return !Exists(Cut(path, kLockSuffix) + kJournalSuffix) && !LockHeld(path);
  }
  if (EndsWith(path, std::string(kJournalSuffix) + ".unreadable") ||
      EndsWith(path, std::string(kJournalSuffix) + ".damaged")) {
    // Only set-aside files are judged by age; any name not matched above is kept.
    return old;
  }
  return false;
}

}  // namespace

std::string JournalFolder(const char* stateHome, const char* home) {
  // XDG_STATE_HOME counts only when absolute; an empty or relative value falls back to home, and
  // with neither the empty result is later refused by PrepareJournalFolder.
  if (stateHome != nullptr && stateHome[0] == '/') return std::string(stateHome) + "/quorvel";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/quorvel";
  return {};
}

void PrepareJournalFolder(const std::string& folder) {
  if (folder.empty()) Fail("no home folder", ENOENT);
  MakeFolders(folder, 0700);
  struct stat info {};
  // lstat does not follow links, so a link to a folder fails the S_ISDIR check with ENOTDIR.
  if (lstat(folder.c_str(), &info) != 0) Fail(folder);
  if (!S_ISDIR(info.st_mode)) Fail(folder, ENOTDIR);
  if (info.st_uid != geteuid()) Fail(folder, EPERM);
  // Any group or other bit makes chmod reset the whole mode to 0700.
  if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) Fail(folder);
  // Last check that the owner can create files in the folder and enter it.
  if (access(folder.c_str(), W_OK | X_OK) != 0) Fail(folder);
}

std::vector<JournalFile> ListJournals(const std::string& folder) {
  std::vector<JournalFile> journals = PlainFiles(folder);
  std::erase_if(journals, [](const JournalFile& f) { return !EndsWith(f.path, kJournalSuffix); });
  std::sort(journals.begin(), journals.end(), Newer);
  return journals;
}

std::optional<HeldJournal> TakeNewestUnheld(const std::string& folder,
                                            const std::vector<std::string>& passed) {
  for (const JournalFile& journal : ListJournals(folder)) {
    // A linear search; journals in `passed` are skipped even when they are unheld.
    if (std::find(passed.begin(), passed.end(), journal.path) != passed.end()) continue;
    // A journal another editor holds gives no hold and the search moves on to the next older one.
    if (std::optional<HeldJournal> held = HoldIfUnheld(journal.path)) return held;
  }
  return std::nullopt;
}

void CleanUpJournalFolder(const std::string& folder, std::chrono::system_clock::time_point now,
                          std::chrono::seconds kept) {
  const auto oldest = now - kept;
  for (const JournalFile& file : PlainFiles(folder)) {
    if (EndsWith(file.path, kJournalSuffix)) {
      // Journals changed at or after the cutoff are kept.
      if (std::chrono::system_clock::from_time_t(file.changed.tv_sec) >= oldest) continue;
      // Removal goes through a hold, so a journal a running editor holds is left alone.
      if (std::optional<HeldJournal> held = HoldIfUnheld(file.path)) held->Remove();
    } else if (Stale(file, oldest)) {
      unlink(file.path.c_str());
    }
  }
}

}  // namespace quorvel
