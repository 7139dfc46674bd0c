#pragma once

// The running editor's journal: its document and undo history kept in a
// file of its own, and the work of an editor that ended without saving
// taken over at the start. Built, told and finished on the editor's thread;
// the file is written on the writer's thread (JournalWriter).

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "history/history.h"
#include "journal/journal_folder.h"
#include "journal/journal_writer.h"
#include "journal/recording_observer.h"
#include "journal/recovery.h"

namespace quorvel {

class Journal final : public HistoryObserver {
 public:
  using Warn = std::function<void(const std::string&)>;

  // Takes over the newest journal in `folder` that holds work, if any, and
  // starts this editor's own from `sheet` and `names` (and the palette the
  // history follows, if any), the blank start of `history`, which it
  // follows once it observes it. Throws
  // std::system_error when the folder cannot be used.
  Journal(const std::string& folder, const History& history, const Surface& sheet,
          const DocumentNames& names, RecordingObserver::NamesNow namesNow, Warn warn);
  // Ends as Finish does.
  ~Journal() override;
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  void Committed(const Surface& sheet, const Step& step) override;
  void Undone() override;
  void Redone() override;
  void DroppedOldest() override;
  void DroppedNewest() override;
  void Restarted(const Surface& sheet, const ColourTable* palette) override;
  void MarkedClean() override;

  // After a Save, before the history is marked clean: the document's names.
  void Saved(const DocumentNames& names);
  // Whether work taken over is in the history or on its way, unsaved (an
  // Open then leaves the journal holding work).
  bool HoldsTakenOver();

  // Whether work was taken over that the history has not been given yet.
  bool RecoveryWaiting() const;
  // That work, once read (this waits for it): a history to put before the
  // document's own. nullptr when it held nothing after all.
  std::unique_ptr<Recovery> TakeRecovery();

  // Writes and syncs everything; the journal is removed when the history
  // is clean and no work taken over is unsaved.
  void Finish();

 private:
  // Work taken over from an editor that ended unsaved, from the start to
  // its save: being read, waiting for undo to reach it, out of reach (the
  // history dropped its start), in the history, or none at all.
  enum class Takeover { None, Waiting, OutOfReach, Taken };

  void Send(RecordKind kind, Bytes payload);
  void StartTakeover(HeldJournal taken, const Surface& sheet, const DocumentNames& names);

  std::string folder_;
  const History& history_;
  HeldJournal own_;
  std::unique_ptr<JournalWriter> writer_;
  RecordingObserver recorder_;
  Takeover takeover_ = Takeover::None;
  std::future<std::unique_ptr<Recovery>> recovery_;
  // Steps of the journal taken over that the history does not have yet;
  // known on the writer's thread only.
  std::shared_ptr<std::size_t> prefixSteps_ = std::make_shared<std::size_t>(0);
  // The journals looked at held no work after all; set on the writer's thread.
  std::shared_ptr<std::atomic<bool>> foundNothing_ = std::make_shared<std::atomic<bool>>(false);
};

// Journals kept at most, this editor's own included.
inline constexpr std::size_t kMaxJournals = 16;

}  // namespace quorvel
