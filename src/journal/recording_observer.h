#pragma once

#include <functional>
#include <span>

#include "history/history_observer.h"
#include "journal/journal_reader.h"
#include "journal/record.h"
#include "journal/step_list.h"

namespace quorvel {

// Turns what a history tells into journal records, handed to a sink in the
// order they happen, and follows the steps' shape itself so that its owner
// knows whether the document is the one last opened or saved.
class RecordingObserver final : public HistoryObserver {
 public:
  using Sink = RecordSink;
  using NamesNow = std::function<DocumentNames()>;

  RecordingObserver(Sink sink, NamesNow namesNow);

  void Committed(const Surface& sheet, const Step& step) override;
  void Undone() override;
  void Redone() override;
  void DroppedOldest() override;
  void DroppedNewest() override;
  void Restarted(const Surface& sheet) override;

  // The names changed outside any step (Save As).
  void NamesChanged(const DocumentNames& names);
  // The document is now the one in its file.
  void MarkClean();
  // The next step committed goes from a recovered document to the blank
  // start, and is recorded as such.
  void NextIsRestart() { restartNext_ = true; }

  const StepList<char>& Steps() const { return steps_; }
  StepList<char>& Steps() { return steps_; }

 private:
  void Record(RecordKind kind);

  Sink sink_;
  NamesNow namesNow_;
  StepList<char> steps_;
  bool restartNext_ = false;
};

}  // namespace quorvel
