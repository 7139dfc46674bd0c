// Unsaved work while the journal keeps it, and when it no longer can.

#include <exception>
#include <utility>

#include "app/tform1.h"

namespace quorvel {

namespace {

std::string StoppedText(const std::string& reason) {
  return "Unsaved work is no longer being kept: " + reason +
         ".\nSave your work; until it is saved, Quit and New ask first.";
}

const std::string kSaveFirst = "Unsaved work is not being kept. Save it first?";

}  // namespace

std::unique_ptr<Journal> TForm1::StartJournal(const std::string& folder,
                                              std::function<void(const std::string&)> log) {
  // On the thread that met the failure: the window hears of it on its own.
  auto stopped = [this, log](const JournalFailure& failure) {
    log("unsaved work is not being kept: " + failure.detail);
    // The reason is copied into the posted task, because `failure` is a reference that is only
    // valid during this call.
    Svc.RunOnWindowThread([this, reason = failure.reason] { Deliver([&] { JournalStopped(reason); }); });
  };
  try {
    auto journal = std::make_unique<Journal>(
        folder, DocumentHistory, Image3.Picture, Names(),
        Journal::Hooks{[this] { return Names(); }, stopped, log});
    // The caller owns the returned journal; the form only keeps its address until FinishJournal.
    KeepJournal(journal.get());
    return journal;
  } catch (...) {
    // A journal that cannot start takes the same path as a later stop: it is logged and reported,
    // and nullptr tells the caller that none is kept.
    stopped(FailureOf(std::current_exception()));
  }
  return nullptr;
}

void TForm1::FinishJournal() {
  // workDiscarded_ tells Finish whether the user chose to let the unsaved work go.
  if (journal_ != nullptr) journal_->Finish(workDiscarded_);
  KeepJournal(nullptr);
}

void TForm1::JournalStopped(const std::string& reason) {
  // Later failures are not shown again, and the flag makes MayThrowAwayWork ask from now on.
  if (journalStopped_) return;
  journalStopped_ = true;
  Svc.ShowMessage(StoppedText(reason), kAppCaption, MessageButtons::Ok, MessageIcon::None);
}

bool TForm1::MayThrowAwayWork() {
  // While the journal works, or when nothing has changed since the last save, the work may go
  // without asking.
  if (!journalStopped_ || DocumentHistory.IsClean()) return true;
  switch (Svc.ShowMessage(kSaveFirst, kAppCaption, MessageButtons::YesNoCancel, MessageIcon::None)) {
    case MessageResult::Yes:
      Save1Click(Save1);
      // Yes lets the work go only if the save left the history clean; a cancelled or failed save
      // keeps it.
      return DocumentHistory.IsClean();
    case MessageResult::No:
      workDiscarded_ = true;
      return true;
    default:
      return false;
  }
}

void TForm1::FormCloseQuery(bool& canClose) {
  // Close runs before the check so that IsClean also counts a stroke still being drawn.
  DocumentHistory.Close();
  canClose = MayThrowAwayWork();
}

}  // namespace quorvel
