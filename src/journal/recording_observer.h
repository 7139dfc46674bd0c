#pragma once

// What a history tells, as journal records: each change to the steps becomes
// its record, handed to a sink in the order the history makes them, on the
// history's own thread.

#include <functional>

#include "history/history_observer.h"
#include "journal/record.h"
#include "journal/step_payload.h"

namespace quorvel {

class RecordingObserver final : public HistoryObserver {
 public:
  // Payloads are handed over whole, to be kept without a copy.
  using Sink = std::function<void(RecordKind, Bytes)>;
  using NamesNow = std::function<DocumentNames()>;

  RecordingObserver(Sink sink, NamesNow namesNow);

  void Committed(const Surface& sheet, const Step& step) override;
  void Undone() override;
  void Redone() override;
  void DroppedOldest() override;
  void DroppedNewest() override;
  void Restarted(const Surface& sheet, const ColourTable* palette) override;
  void MarkedClean() override;
  // Records nothing: the steps put before come from another journal, which
  // the journal writes itself.
  void Prepended(std::size_t /*steps*/) override {}

  // The names changed outside any step (Save As).
  void NamesChanged(const DocumentNames& names);

 private:
  Sink sink_;
  NamesNow namesNow_;
};

}  // namespace quorvel
