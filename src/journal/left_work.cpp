/*
 * Reads journals left by editors that are no longer running and turns each into a LeftWork summary
 * for recovery. ListLeftWork takes the journals newest first and holds each one no other editor
 * holds. It passes each to ReadLeftJournal, which sorts them: unreadable files are reported and,
 * with `mend`, set aside; journals with no work are removed under `mend`; damaged ones are
 * reported and, under `mend`, replaced by their whole part through Mend. SumUp reduces a readable
 * journal to its names, a step count and a small picture, and Describe formats that for display.
 */
#include "journal/left_work.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cerrno>
#include <new>
#include <system_error>

#include "journal/journal_failure.h"
#include "journal/journal_folder.h"
#include "journal/journal_output.h"

namespace quorvel {

namespace {

std::string WhyUnreadable(const JournalContents& contents) {
  switch (contents.end) {
    case ReadEnd::NotAJournal: return "it is not a journal";
    case ReadEnd::OlderFormat: return "it was written by an older version of the editor";
    default: return "it holds no whole document";
  }
}

bool Unreadable(const LeftRead& read) {
  const ReadEnd end = read.contents.end;
  // A file holding more than the magic but no document counts as unreadable. A file of just the
  // magic or less is not caught here; HoldsWork later finds no work in it.
  return end == ReadEnd::NotAJournal || end == ReadEnd::OlderFormat ||
         (!read.contents.found && read.bytes.size() > kJournalMagic.size());
}

void SetAside(HeldJournal& held, const std::string& why, const Report& report, bool mend) {
  const std::string path = held.JournalPath();
  // Without `mend`, the file is only reported and stays in place.
  if (!mend) {
    report(path + ": " + why);
    return;
  }
  const std::string aside = held.SetAside(".unreadable");
  report(path + ": " + why + "; set aside as " + aside);
}

// Keeps the damaged file aside and puts what reads whole before the damage
// in its place, so that the damage is told once and the work stays offered.
void Mend(HeldJournal& held, const LeftRead& read, const Report& report) {
  const std::string path = held.JournalPath();
  const std::string damage =
      path + ": damaged at byte " + std::to_string(read.contents.endOffset) + " of " +
      std::to_string(read.bytes.size());
  try {
    const std::string fresh = path + ".new";
    // A leftover ".new" would make the O_EXCL create fail.
    unlink(fresh.c_str());
    {
      // The scope closes the new file before it is renamed into place.
      JournalOutput out(fresh);
      WriteContents(out, read.contents, read.contents.steps.Items().size(), true);
      out.Sync();
    }
    const std::string aside = path + ".damaged";
    // The hard link keeps the damaged file under ".damaged" while its name is replaced; an
    // existing ".damaged" from an earlier pass is kept as it is.
    if (link(path.c_str(), aside.c_str()) != 0 && errno != EEXIST) {
      throw std::system_error(errno, std::generic_category(), aside);
    }
    if (rename(fresh.c_str(), path.c_str()) != 0) {
      throw std::system_error(errno, std::generic_category(), path);
    }
    SyncFolderOf(path);
    report(damage + "; the work before it is kept, the file as it was is " + aside);
  } catch (const std::exception& e) {
    report(damage + "; the work before it is offered (" + e.what() + ")");
  }
}

Surface Miniature(const Surface& sheet) {
  const int side = std::max(sheet.Width(), sheet.Height());
  // The stride rounds side / kLeftPictureSide up, at least 1: a longer side 2.5 times
  // kLeftPictureSide gives every = 3.
  const int every = std::max(1, (side + kLeftPictureSide - 1) / kLeftPictureSide);
  // Both sides round up, so a partial last row or column still gets a pixel. x * every stays
  // inside the sheet, and each picture pixel is one sample with no averaging.
  Surface small((sheet.Width() + every - 1) / every, (sheet.Height() + every - 1) / every);
  for (int y = 0; y < small.Height(); ++y) {
    for (int x = 0; x < small.Width(); ++x) small.SetPixel(x, y, sheet.GetPixel(x * every, y * every));
  }
  return small;
}

}  // namespace

std::unique_ptr<LeftRead> ReadLeftJournal(HeldJournal& held, const Report& report, bool mend) {
  auto read = std::make_unique<LeftRead>();
  try {
    read->bytes = ReadJournalFile(held.JournalPath());
    read->contents = ReadJournal(read->bytes);
  } catch (const std::system_error& e) {
    // A journal gone meanwhile is skipped without a report.
    if (e.code().value() == ENOENT) return nullptr;
    SetAside(held, "cannot be read: " + PlainReason(e.code().value()), report, mend);
    return nullptr;
  } catch (const std::bad_alloc&) {
    SetAside(held, "too big to read: " + PlainReason(ENOMEM), report, mend);
    return nullptr;
  }
  if (Unreadable(*read)) {
    SetAside(held, WhyUnreadable(read->contents), report, mend);
    return nullptr;
  }
  if (!HoldsWork(read->contents)) {
    // Nothing to offer: under `mend` the journal is removed through its hold.
    if (mend) held.Remove();
    return nullptr;
  }
  if (read->contents.end == ReadEnd::Damaged) {
    if (mend) {
      Mend(held, *read, report);
    } else {
      // Without `mend` the damage is only reported, and the whole part is still returned.
      report(held.JournalPath() + ": damaged at byte " + std::to_string(read->contents.endOffset));
    }
  }
  return read;
}

LeftWork SumUp(const LeftRead& read, const std::string& path, std::time_t changed) {
  const JournalContents& contents = read.contents;
  // Only the recovered steps are replayed; a trailing Restart is not applied.
  LeftWork work{path, changed, contents.baseNames, {}, RecoveredSteps(contents)};
  Surface sheet = contents.base;
  for (std::size_t i = 0; i < work.steps; ++i) {
    const JournalStep& step = contents.steps.Items()[i];
    // The dereference holds because the reader kept only steps whose payload decoded. A Names
    // record after a step overrides the names the step itself set.
    ApplyStepPayload(*DecodeStepPayload(step.payload), sheet, work.names);
    if (step.names) work.names = *step.names;
  }
  work.picture = Miniature(sheet);
  return work;
}

LeftWorkText Describe(const LeftWork& work) {
  char changed[32] = "";
  std::tm local{};
  // The time stays an empty string when localtime_r fails.
  if (localtime_r(&work.changed, &local) != nullptr) {
    std::strftime(changed, sizeof changed, "%Y-%m-%d %H:%M", &local);
  }
  // A document with a file has its full path as its save name.
  const std::string& saveName = work.names.saveName;
  const std::size_t slash = saveName.rfind('/');
  // An empty save name, one with no slash, or one ending in a slash shows as "untitled".
  const std::string name = slash == std::string::npos || slash + 1 == saveName.size()
                               ? "untitled"
                               : saveName.substr(slash + 1);
  return {changed, name, std::to_string(work.steps) + (work.steps == 1 ? " step" : " steps")};
}

std::vector<LeftWork> ListLeftWork(const std::string& folder, const Report& report, bool mend) {
  std::vector<LeftWork> found;
  for (const JournalFile& file : ListJournals(folder)) {
    // A journal another editor holds is skipped.
    std::optional<HeldJournal> held = HoldIfUnheld(file.path);
    if (!held) continue;
    try {
      const std::unique_ptr<LeftRead> read = ReadLeftJournal(*held, report, mend);
      if (read) found.push_back(SumUp(*read, file.path, file.changed.tv_sec));
    } catch (const std::bad_alloc&) {
      report(file.path + ": too big to show: " + PlainReason(ENOMEM));
    }
  }
  return found;
}

}  // namespace quorvel
