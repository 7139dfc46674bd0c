/*
 * Turns each history notification into one journal record, handed to the sink at once. Committed
 * steps carry their encoded result; undo, redo, drops and clean marks carry an empty payload; a
 * restart becomes a Document record.
 */
#include "journal/recording_observer.h"

#include <utility>

namespace quorvel {

RecordingObserver::RecordingObserver(Sink sink, NamesNow namesNow)
    : sink_(std::move(sink)), namesNow_(std::move(namesNow)) {}

void RecordingObserver::Committed(const Surface& sheet, const Step& step) {
  sink_(RecordKind::Step, EncodeStepResult(sheet, step));
}

void RecordingObserver::Undone() { sink_(RecordKind::Undo, {}); }

void RecordingObserver::Redone() { sink_(RecordKind::Redo, {}); }

void RecordingObserver::DroppedOldest() { sink_(RecordKind::DropOldest, {}); }

void RecordingObserver::DroppedNewest() { sink_(RecordKind::DropNewest, {}); }

void RecordingObserver::Restarted(const Surface& sheet, const ColourTable* palette) {
  // Restarted carries no names, so the names NamesNow gives at that moment go into the record.
  sink_(RecordKind::Document, EncodeDocument(sheet, namesNow_(), palette));
}

void RecordingObserver::MarkedClean() { sink_(RecordKind::Clean, {}); }

void RecordingObserver::NamesChanged(const DocumentNames& names) {
  sink_(RecordKind::Names, EncodeNames(names));
}

}  // namespace quorvel
