#include "journal/journal.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "journal/journal_output.h"
#include "journal/step_payload.h"

namespace quorvel {

namespace {

// The work in the first of the journals of editors that are gone, from
// `held` on, newest first: replayed, copied into `out` and on disk before
// its own file goes. Those before it held nothing and are removed; one that
// cannot be read is left for a later start. Null when none holds work.
std::unique_ptr<Recovery> RecoverFirstWithWork(JournalOutput& out, std::optional<HeldJournal> held,
                                               const std::string& folder, int width, int height,
                                               const DocumentNames& names,
                                               const std::optional<ColourTable>& palette) {
  std::vector<std::string> passed;
  for (; held; held = TakeNewestUnheld(folder, passed)) {
    passed.push_back(held->JournalPath());
    Bytes bytes;
    try {
      bytes = ReadJournalFile(held->JournalPath());
    } catch (const std::system_error& e) {
      // A lock left without its journal holds nothing.
      if (e.code().value() != ENOENT) continue;
    }
    const JournalContents contents = ReadJournal(bytes);
    if (!HoldsWork(contents)) {
      held->Remove();
      continue;
    }
    std::unique_ptr<Recovery> recovery = BuildRecovery(contents);
    const ColourTable* start = palette ? &*palette : nullptr;
    EndAtBlankStart(*recovery, width, height, names, start);
    WriteRecovery(out, contents, *recovery,
                  EncodeBlank(width, height, names, recovery->palette ? start : nullptr));
    out.Sync();
    held->Remove();
    return recovery;
  }
  return nullptr;
}

}  // namespace

Journal::Journal(const std::string& folder, const History& history, const Surface& sheet,
                 const DocumentNames& names, RecordingObserver::NamesNow namesNow, Warn warn)
    : folder_(folder),
      history_(history),
      recorder_([this](RecordKind kind, Bytes payload) { Send(kind, std::move(payload)); },
                std::move(namesNow)) {
  PrepareJournalFolder(folder);
  std::optional<HeldJournal> taken = TakeNewestUnheld(folder);
  own_ = CreateJournalLock(folder);
  writer_ = std::make_unique<JournalWriter>(JournalOutput(own_.JournalPath()), std::move(warn));
  PruneJournals(folder, kMaxJournals);
  if (taken) {
    StartTakeover(std::move(*taken), sheet, names);
  } else {
    writer_->Write(RecordKind::Document, EncodeDocument(sheet, names, history.Palette()));
    writer_->Write(RecordKind::Clean, {});
  }
}

// The journals of editors that are gone are read on the writer's thread,
// ahead of everything this editor writes, so that the start waits for none
// of them.
void Journal::StartTakeover(HeldJournal taken, const Surface& sheet, const DocumentNames& names) {
  takeover_ = Takeover::Waiting;
  auto held = std::make_shared<std::optional<HeldJournal>>(std::move(taken));
  auto promise = std::make_shared<std::promise<std::unique_ptr<Recovery>>>();
  recovery_ = promise->get_future();
  const ColourTable* palette = history_.Palette();
  auto start = std::make_shared<Bytes>(EncodeDocument(sheet, names, palette));
  const int width = sheet.Width();
  const int height = sheet.Height();
  const std::optional<ColourTable> startPalette =
      palette != nullptr ? std::optional(*palette) : std::nullopt;
  writer_->Run([held, promise, start, width, height, names, startPalette, folder = folder_,
                prefix = prefixSteps_, nothing = foundNothing_](JournalOutput& out) {
    // The editor waits for the promise, whatever happens here.
    try {
      std::unique_ptr<Recovery> recovery =
          RecoverFirstWithWork(out, std::move(*held), folder, width, height, names, startPalette);
      if (recovery) {
        *prefix = recovery->history.StepsDone();
      } else {
        out.Write(RecordKind::Document, *start);
        out.Write(RecordKind::Clean, {});
        *nothing = true;
      }
      promise->set_value(std::move(recovery));
    } catch (...) {
      *nothing = true;
      promise->set_value(nullptr);
      throw;
    }
  });
}

Journal::~Journal() { Finish(); }

void Journal::Send(RecordKind kind, Bytes payload) {
  if (writer_) writer_->Write(kind, std::move(payload));
}

void Journal::Committed(const Surface& sheet, const Step& step) {
  recorder_.Committed(sheet, step);
}
void Journal::Undone() { recorder_.Undone(); }
void Journal::Redone() { recorder_.Redone(); }
void Journal::DroppedNewest() { recorder_.DroppedNewest(); }
void Journal::MarkedClean() { recorder_.MarkedClean(); }

// Before the history has the work taken over, its oldest step is one of its
// own: the steps taken over can then never be reached and go first.
void Journal::DroppedOldest() {
  if (RecoveryWaiting() && writer_) {
    takeover_ = Takeover::OutOfReach;
    writer_->Run([prefix = prefixSteps_](JournalOutput& out) {
      for (; *prefix > 0; --*prefix) out.Write(RecordKind::DropOldest, {});
    });
  }
  recorder_.DroppedOldest();
}

void Journal::Restarted(const Surface& sheet, const ColourTable* palette) {
  if (takeover_ == Takeover::Waiting) takeover_ = Takeover::OutOfReach;
  recorder_.Restarted(sheet, palette);
}

void Journal::Saved(const DocumentNames& names) {
  recorder_.NamesChanged(names);
  takeover_ = Takeover::None;
}

bool Journal::HoldsTakenOver() {
  // Whether work taken over is still unsaved is known once it was read.
  if (recovery_.valid()) recovery_.wait();
  return (takeover_ != Takeover::None) && !*foundNothing_;
}

bool Journal::RecoveryWaiting() const { return takeover_ == Takeover::Waiting && !*foundNothing_; }

std::unique_ptr<Recovery> Journal::TakeRecovery() {
  if (!RecoveryWaiting() || !recovery_.valid()) return nullptr;
  std::unique_ptr<Recovery> recovery = recovery_.get();
  if (!recovery) return nullptr;
  takeover_ = Takeover::Taken;
  if (writer_) writer_->Run([prefix = prefixSteps_](JournalOutput&) { *prefix = 0; });
  return recovery;
}

void Journal::Finish() {
  if (!writer_) return;
  if (recovery_.valid()) recovery_.wait();
  const bool remove = history_.IsClean() && !HoldsTakenOver();
  writer_->Finish(!remove);
  writer_.reset();
  if (remove) own_.Remove();
}

}  // namespace quorvel
