#include "journal/recording_observer.h"

#include <utility>

#include "journal/journal_reader.h"
#include "journal/step_payload.h"

namespace quorvel {

RecordingObserver::RecordingObserver(RecordingObserver::Sink sink, NamesNow namesNow)
    : sink_(std::move(sink)), namesNow_(std::move(namesNow)) {}

void RecordingObserver::Record(RecordKind kind) {
  FollowMove(steps_, kind);
  sink_(kind, {});
}

void RecordingObserver::Committed(const Surface& sheet, const Step& step) {
  steps_.Add(0);
  if (std::exchange(restartNext_, false)) {
    sink_(RecordKind::Restart, EncodeBlank(sheet.Width(), sheet.Height(), namesNow_()));
  } else {
    sink_(RecordKind::Step, EncodeStepResult(sheet, step));
  }
}

void RecordingObserver::Undone() { Record(RecordKind::Undo); }

void RecordingObserver::Redone() { Record(RecordKind::Redo); }

void RecordingObserver::DroppedOldest() {
  steps_.DropOldest();
  sink_(RecordKind::DropOldest, {});
}

void RecordingObserver::DroppedNewest() { Record(RecordKind::DropNewest); }

void RecordingObserver::Restarted(const Surface& sheet) {
  steps_.Clear();
  sink_(RecordKind::Document, EncodeDocument(sheet, namesNow_()));
}

void RecordingObserver::NamesChanged(const DocumentNames& names) {
  sink_(RecordKind::Names, EncodeNames(names));
}

void RecordingObserver::MarkClean() { Record(RecordKind::Clean); }

}  // namespace quorvel
