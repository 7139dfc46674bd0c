#include "journal/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "journal/step_payload.h"

namespace quorvel {

namespace {

Bytes ReadFile(const std::string& path) {
  Bytes bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return bytes;
  const off_t size = lseek(fd, 0, SEEK_END);
  bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t got = pread(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
    if (got <= 0) break;
    at += static_cast<std::size_t>(got);
  }
  bytes.resize(at);
  close(fd);
  return bytes;
}

}  // namespace

Journal::Journal(const std::string& folder, const Surface& sheet, const DocumentNames& names,
                 RecordingObserver::NamesNow namesNow, Warn warn)
    : folder_(folder),
      recorder_([this](RecordKind kind, Bytes payload) { Send(kind, std::move(payload)); },
                std::move(namesNow)) {
  PrepareJournalFolder(folder);
  std::optional<HeldJournal> taken = TakeNewestUnheld(folder);
  own_ = CreateJournalLock(folder);
  writer_ = std::make_unique<JournalWriter>(JournalOutput(own_.JournalPath()), std::move(warn));
  PruneJournals(folder, kMaxJournals);
  if (taken) {
    StartTakeover(std::move(*taken), sheet, names);
    // The start is where this editor's own steps begin; the takeover writes
    // the record that says so when it finds nothing to bring back.
    recorder_.Steps().MarkClean();
  } else {
    writer_->Write(RecordKind::Document, EncodeDocument(sheet, names));
    recorder_.MarkClean();
  }
}

// The journals of editors that are gone are read on the writer's thread,
// the newest first, ahead of everything this editor writes, so that the
// start waits for none of them. The first that holds work is replayed and
// copied into this one, and removed once the copy is on disk; those before
// it held nothing and are removed at once.
void Journal::StartTakeover(HeldJournal taken, const Surface& sheet, const DocumentNames& names) {
  holdsTakenOver_ = true;
  auto held = std::make_shared<std::optional<HeldJournal>>(std::move(taken));
  auto promise = std::make_shared<std::promise<std::unique_ptr<Recovery>>>();
  recovery_ = promise->get_future();
  auto start = std::make_shared<Bytes>(EncodeDocument(sheet, names));
  const int width = sheet.Width();
  const int height = sheet.Height();
  writer_->Run([held, promise, start, width, height, names, folder = folder_, prefix = prefixSteps_,
                nothing = foundNothing_](JournalOutput& out) {
    // The editor waits for the promise, whatever happens here.
    try {
      std::unique_ptr<Recovery> recovery;
      std::vector<std::string> passed;
      while (*held && !recovery) {
        const Bytes bytes = ReadFile((*held)->JournalPath());
        const JournalContents contents = ReadJournal(bytes);
        if (contents.found && HoldsWork(contents.steps)) {
          recovery =
              BuildRecovery(contents, width, height, names,
                            [&](RecordKind kind, Bytes payload) { out.Write(kind, payload); });
          *prefix = recovery->steps;
          out.Sync();
        }
        passed.push_back((*held)->JournalPath());
        (*held)->Remove();
        if (!recovery) *held = TakeNewestUnheld(folder, passed);
      }
      if (!recovery) {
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

// Before the history has the work taken over, its oldest step is one of its
// own: the steps taken over can then never be reached and go first.
void Journal::DroppedOldest() {
  if (RecoveryWaiting() && writer_) {
    recoveryVoid_ = true;
    writer_->Run([prefix = prefixSteps_](JournalOutput& out) {
      for (; *prefix > 0; --*prefix) out.Write(RecordKind::DropOldest, {});
    });
  }
  recorder_.DroppedOldest();
}

void Journal::Restarted(const Surface& sheet) {
  recoveryVoid_ = recoveryVoid_ || recovery_.valid();
  recorder_.Restarted(sheet);
}

void Journal::MarkSaved(const DocumentNames& names) {
  recorder_.NamesChanged(names);
  recorder_.MarkClean();
  holdsTakenOver_ = false;
}

void Journal::MarkOpened() {
  // Whether work taken over is still unsaved is known once it was read.
  if (recovery_.valid()) recovery_.wait();
  if (!HoldsTakenOver()) recorder_.MarkClean();
}

std::unique_ptr<Recovery> Journal::TakeRecovery() {
  if (!recovery_.valid()) return nullptr;
  std::unique_ptr<Recovery> recovery = recovery_.get();
  if (recoveryVoid_ || !recovery) return nullptr;
  recorder_.Steps().Prepend(recovery->steps);
  if (writer_) writer_->Run([prefix = prefixSteps_](JournalOutput&) { *prefix = 0; });
  return recovery;
}

void Journal::Finish() {
  if (!writer_) return;
  if (recovery_.valid()) recovery_.wait();
  const bool remove = recorder_.Steps().IsClean() && !HoldsTakenOver();
  writer_->Finish(!remove);
  writer_.reset();
  if (remove) own_.Remove();
}

}  // namespace quorvel
