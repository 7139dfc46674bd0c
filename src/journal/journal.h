#pragma once

// The running editor's journal: its document and undo history kept in a
// file of its own while it runs, and the work editors left unsaved, kept
// until the user restores or discards it (or it is kLeftWorkKept old).
//
// Built, told and asked on the editor's thread. The file is written on the
// writer's thread (JournalWriter); the newest left work is read on a thread
// of its own at the start, so that undo can reach it at once.

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/history.h"
#include "journal/held_journal.h"
#include "journal/journal_failure.h"
#include "journal/journal_writer.h"
#include "journal/left_work.h"
#include "journal/recording_observer.h"
#include "journal/recovery.h"
#include "journal/strip_record.h"

namespace quorvel {

class Journal final : public HistoryObserver {
 public:
  struct Hooks {
    RecordingObserver::NamesNow namesNow;
    // The journal stopped keeping the work: on any thread, once.
    std::function<void(const JournalFailure&)> stopped;
    // A left journal that could not be read whole: on any thread.
    Report report;
  };

  // Cleans up `folder`, claims the newest left work there for undo to reach,
  // and starts this editor's journal for `history`, which begins at `sheet`
  // named `names` (with the palette the history follows, if any). Throws
  // std::system_error when the folder cannot be used.
  Journal(const std::string& folder, const History& history, const Surface& sheet,
          const DocumentNames& names, Hooks hooks);
  // Ends as Finish() does.
  ~Journal() override;
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // What the history tells. An error in any of them (no memory for a
  // record, say) stops the journal and goes no further.
  void Committed(const Surface& sheet, const Step& step) override;
  void Undone() override;
  void Redone() override;
  void DroppedOldest() override;
  void DroppedNewest() override;
  void Restarted(const Surface& sheet, const ColourTable* palette) override;
  void MarkedClean() override;
  // The left work last taken went before the steps (History::Prepend).
  void Prepended(std::size_t steps) override;

  // The document's names changed outside a step (Save As).
  void Renamed(const DocumentNames& names);
  // The animation strip changed: kept as it is now, not as a step.
  void StripChanged(const StripState& strip);

  // Whether the newest left work is there for undo to reach: being read,
  // or read and holding work.
  bool NewestWaiting();
  // Whether any left work is there, as far as this editor knows.
  bool LeftWorkWaiting();
  // Every piece of left work, newest first (this waits for the reading).
  std::vector<LeftWork> LeftWorkList();
  // The newest left work, or that at `path`, read and replayed and now
  // being taken: its history ends at the document it left (the recovery's
  // sheet and names). Null when it is gone or holds nothing.
  std::unique_ptr<Recovery> TakeNewest();
  std::unique_ptr<Recovery> Take(const std::string& path);
  // Adds to `recovery` a last step to this editor's blank start, so that it
  // can go before the history (History::Prepend).
  void EndAtStart(Recovery& recovery) const;
  // The work taken is the document's now: its journal goes once this one
  // holds it on disk.
  void Adopted();
  // Deletes the left work at `path` for good.
  void Discard(const std::string& path);

  bool Stopped() const;
  // Waits until everything told is written and durable; false when the
  // journal has stopped.
  bool Flush();
  // Writes and syncs everything; the journal is removed when the history is
  // clean or the user discarded its work. The left work stays.
  void Finish(bool discard = false);

 private:
  // The newest left work, claimed at the start: being read, there for undo
  // to reach, taken into the history, or none (or no longer).
  enum class Claim { None, Reading, Offered, Taken };
  struct Claimed {
    std::optional<HeldJournal> held;
    std::unique_ptr<LeftRead> read;
    std::unique_ptr<Recovery> recovery;
  };
  // Left work on its way into the history, until its journal goes.
  struct Taking {
    std::shared_ptr<HeldJournal> held;
    std::shared_ptr<LeftRead> read;
  };

  static Claimed ReadNewestWithWork(std::optional<HeldJournal> held, const std::string& folder,
                                    const Report& report);
  template <typename Record>
  void Guard(Record record);
  void Send(RecordKind kind, Bytes payload);
  void Settle();
  std::unique_ptr<Recovery> StartTaking(HeldJournal held, std::unique_ptr<LeftRead> read,
                                        std::unique_ptr<Recovery> recovery);

  std::string folder_;
  const History& history_;
  int startWidth_ = 0;
  int startHeight_ = 0;
  DocumentNames startNames_;
  std::optional<ColourTable> startPalette_;
  Report report_;
  HeldJournal own_;
  RecordingObserver recorder_;
  std::unique_ptr<JournalWriter> writer_;
  Claim claim_ = Claim::None;
  std::future<Claimed> reading_;
  Claimed claimed_;
  std::optional<Taking> taking_;
  std::size_t othersWaiting_ = 0;
};

}  // namespace quorvel
