/*
 * Keeps the running editor's document and history in a journal file of its own and manages the
 * work other editors left behind. The constructor prepares and cleans the folder, takes the newest
 * unheld journal, counts the rest, locks a fresh journal and writes its first records; if a newest
 * journal was taken, it is read on its own task. History notices pass through Guard into the
 * recorder, whose records reach the writer through Send. claim_ goes from Reading to Offered or
 * None in Settle, and to Taken in TakeNewest. taking_ keeps taken work until Adopted has the
 * writer sync and then remove its journal.
 */
#include "journal/journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "journal/journal_folder.h"
#include "journal/journal_output.h"
#include "journal/step_payload.h"

namespace quorvel {

namespace {

}  // namespace

// From `held` on, newest first, the first left journal that holds work,
// read and replayed; those before it that held nothing are gone.
Journal::Claimed Journal::ReadNewestWithWork(std::optional<HeldJournal> held,
                                             const std::string& folder, const Report& report) {
  // Every journal tried so far is collected here and handed to TakeNewestUnheld on each turn of
  // the loop.
  std::vector<std::string> passed;
  for (; held; held = TakeNewestUnheld(folder, passed)) {
    passed.push_back(held->JournalPath());
    try {
      std::unique_ptr<LeftRead> read = ReadLeftJournal(*held, report, true);
      // A null read means this journal held no work, so the loop moves on to the next unheld one.
      if (!read) continue;
      std::unique_ptr<Recovery> recovery = BuildRecovery(read->contents);
      return {std::move(held), std::move(read), std::move(recovery)};
    } catch (const std::bad_alloc&) {
      // Only running out of memory is reported and passed over. Other exceptions end the task, and
      // reading_.get() in Settle throws them again.
      report(held->JournalPath() + ": too big to bring back: " + PlainReason(ENOMEM));
    }
  }
  // With read null, Settle turns this into Claim::None.
  return {};
}

namespace {

// LockHeld also counts this process's own locks as held, so journals held here are not counted.
std::size_t UnheldJournals(const std::string& folder) {
  std::size_t count = 0;
  for (const JournalFile& file : ListJournals(folder)) {
    // Swaps the suffix, so "f/ab.journal" gives "f/ab.lock".
    const std::string lock = file.path.substr(0, file.path.size() - std::string(kJournalSuffix).size()) + kLockSuffix;
    count += LockHeld(lock) ? 0 : 1;
  }
  return count;
}

std::time_t ChangedAt(const std::string& path) {
  struct stat info {};
  // A failed stat gives 0, which puts that work last in the newest-first list.
  return stat(path.c_str(), &info) == 0 ? info.st_mtim.tv_sec : 0;
}

}  // namespace

Journal::Journal(const std::string& folder, const History& history, const Surface& sheet,
                 const DocumentNames& names, Hooks hooks)
    : folder_(folder),
      history_(history),
      startWidth_(sheet.Width()),
      startHeight_(sheet.Height()),
      startNames_(names),
      startPalette_(history.Palette() != nullptr ? std::optional(*history.Palette())
                                                 : std::nullopt),
      report_(std::move(hooks.report)),
      recorder_([this](RecordKind kind, Bytes payload) { Send(kind, std::move(payload)); },
                std::move(hooks.namesNow)) {
  PrepareJournalFolder(folder);
  CleanUpJournalFolder(folder, std::chrono::system_clock::now());
  // The newest is taken before this editor's own lock exists, so the editor can never claim its
  // own journal.
  std::optional<HeldJournal> newest = TakeNewestUnheld(folder);
  // The count is taken after the newest is held here, so the newest is not part of othersWaiting_.
  othersWaiting_ = UnheldJournals(folder);
  own_ = CreateJournalLock(folder);
  writer_ = std::make_unique<JournalWriter>(own_.JournalPath(), history.Limit(),
                                            std::move(hooks.stopped));
  // The journal opens with the starting sheet, names and palette, then a Clean record for that
  // state.
  writer_->Write(RecordKind::Document, EncodeDocument(sheet, names, history.Palette()));
  writer_->Write(RecordKind::Clean, {});
  if (newest) {
    claim_ = Claim::Reading;
    // ReadNewestWithWork is static and gets copies of folder_ and report_, so the task touches no
    // member of this Journal.
    reading_ = std::async(std::launch::async, ReadNewestWithWork, std::move(newest), folder_,
                          report_);
  }
}

Journal::~Journal() { Finish(); }

template <typename Record>
void Journal::Guard(Record record) {
  // Once the writer has stopped, or Finish has reset it, notices are dropped without a word.
  if (!writer_ || writer_->HasStopped()) return;
  try {
    record();
  } catch (...) {
    // The error stops the writer as a JournalFailure instead of reaching the history.
    writer_->Stop(FailureOf(std::current_exception()));
  }
}

void Journal::Send(RecordKind kind, Bytes payload) { writer_->Write(kind, std::move(payload)); }

void Journal::Committed(const Surface& sheet, const Step& step) {
  Guard([&] { recorder_.Committed(sheet, step); });
}
void Journal::Undone() {
  Guard([&] { recorder_.Undone(); });
}
void Journal::Redone() {
  Guard([&] { recorder_.Redone(); });
}
void Journal::DroppedOldest() {
  Guard([&] { recorder_.DroppedOldest(); });
}
void Journal::DroppedNewest() {
  Guard([&] { recorder_.DroppedNewest(); });
}
void Journal::Restarted(const Surface& sheet, const ColourTable* palette) {
  Guard([&] { recorder_.Restarted(sheet, palette); });
}
void Journal::MarkedClean() {
  Guard([&] { recorder_.MarkedClean(); });
}
void Journal::Renamed(const DocumentNames& names) {
  Guard([&] { recorder_.NamesChanged(names); });
}

// The journal's records start again from the left work's document and
// steps, then the step to this editor's start and its own steps, which are
// read back from its file: what the history now holds, in one file.
void Journal::Prepended(std::size_t steps) {
  // Nothing was taken, so there is nothing to put before the steps.
  if (!taking_) return;
  Guard([&] {
    // A journal that kept no palette leaves the palette to the start's.
    const bool palettes = taking_->read->contents.basePalette && startPalette_;
    // The blank is the editor's start, which the taken work's last step leads to.
    Bytes blank = EncodeBlank(startWidth_, startHeight_, startNames_,
                              palettes ? &*startPalette_ : nullptr);
    // The lambda keeps its own reference to read, so the contents outlive Adopted resetting
    // taking_ before the writer's thread runs this.
    writer_->Run([read = taking_->read, steps, blank = std::move(blank)](JournalOutput& out) {
      out.PutBefore(read->contents, steps, blank);
    });
  });
}

void Journal::StripChanged(const StripState& strip) {
  Guard([&] { Send(RecordKind::Strip, EncodeStrip(strip)); });
}

void Journal::Settle() {
  // get() blocks until the reading ends and can be called only once. The Reading check keeps a
  // second call out.
  if (claim_ != Claim::Reading) return;
  claimed_ = reading_.get();
  claim_ = claimed_.read ? Claim::Offered : Claim::None;
}

bool Journal::NewestWaiting() {
  if (claim_ == Claim::Reading &&
      reading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Settle();
  }
  return claim_ == Claim::Reading || claim_ == Claim::Offered;
}

bool Journal::LeftWorkWaiting() { return NewestWaiting() || othersWaiting_ > 0; }

std::vector<LeftWork> Journal::LeftWorkList() {
  Settle();
  std::vector<LeftWork> list = ListLeftWork(folder_, report_, true);
  othersWaiting_ = list.size();
  // The claimed newest is held by this process, so it is added from what the background task read.
  if (claim_ == Claim::Offered) {
    const std::string& path = claimed_.held->JournalPath();
    list.push_back(SumUp(*claimed_.read, path, ChangedAt(path)));
  }
  // stable_sort keeps the listing's order among works changed in the same second.
  std::stable_sort(list.begin(), list.end(),
                   [](const LeftWork& a, const LeftWork& b) { return a.changed > b.changed; });
  return list;
}

std::unique_ptr<Recovery> Journal::StartTaking(HeldJournal held, std::unique_ptr<LeftRead> read,
                                               std::unique_ptr<Recovery> recovery) {
  // Shared pointers let writer tasks queued by Prepended and Adopted keep the journal and its
  // contents alive.
  taking_ = Taking{std::make_shared<HeldJournal>(std::move(held)), std::move(read)};
  return recovery;
}

std::unique_ptr<Recovery> Journal::TakeNewest() {
  Settle();
  if (claim_ != Claim::Offered) return nullptr;
  claim_ = Claim::Taken;
  return StartTaking(std::move(*claimed_.held), std::move(claimed_.read),
                     std::move(claimed_.recovery));
}

std::unique_ptr<Recovery> Journal::Take(const std::string& path) {
  Settle();
  // This process already holds the claimed journal's lock, so HoldIfUnheld would fail on it. It
  // goes through TakeNewest instead.
  if (claim_ == Claim::Offered && claimed_.held->JournalPath() == path) return TakeNewest();
  std::optional<HeldJournal> held = HoldIfUnheld(path);
  if (!held) return nullptr;
  std::unique_ptr<LeftRead> read = ReadLeftJournal(*held, report_, true);
  if (!read) return nullptr;
  std::unique_ptr<Recovery> recovery = BuildRecovery(read->contents);
  // The count is a best guess and stops at zero.
  if (othersWaiting_ > 0) --othersWaiting_;
  return StartTaking(std::move(*held), std::move(read), std::move(recovery));
}

void Journal::EndAtStart(Recovery& recovery) const {
  EndAtBlankStart(recovery, startWidth_, startHeight_, startNames_,
                  startPalette_ ? &*startPalette_ : nullptr);
}

void Journal::Adopted() {
  if (!taking_) return;
  Guard([&] {
    writer_->Run([held = taking_->held](JournalOutput& out) {
      // The writer's thread runs this after the records queued before it. The left journal is
      // deleted only once this journal holds its work on disk.
      out.Sync();
      held->Remove();
    });
  });
  // The queued task keeps its own pointer to the held journal.
  taking_.reset();
}

void Journal::Discard(const std::string& path) {
  Settle();
  // Its lock is already held here, so the claimed journal is removed at once.
  if (claim_ == Claim::Offered && claimed_.held->JournalPath() == path) {
    claimed_.held->Remove();
    claimed_ = {};
    claim_ = Claim::None;
    return;
  }
  if (std::optional<HeldJournal> held = HoldIfUnheld(path)) {
    held->Remove();
    if (othersWaiting_ > 0) --othersWaiting_;
  }
}

bool Journal::Stopped() const { return !writer_ || writer_->HasStopped(); }

bool Journal::Flush() { return writer_ && writer_->Flush(); }

void Journal::Finish(bool discard) {
  if (!writer_) return;
  // A clean history has nothing to bring back, so its journal goes.
  const bool remove = discard || history_.IsClean();
  writer_->Finish(!remove);
  writer_.reset();
  // The journal file is deleted only after the writer has been destroyed.
  if (remove) own_.Remove();
  // Waits for the background read, if it never went through Settle, before the members go.
  if (reading_.valid()) reading_.wait();
}

}  // namespace quorvel
