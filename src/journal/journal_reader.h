#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "core/surface.h"
#include "history/document_names.h"
#include "history/history.h"
#include "journal/record.h"
#include "journal/step_list.h"
#include "journal/step_payload.h"

namespace quorvel {

// One step as a journal holds it: its record, checked, and the names given
// to the document after it outside any step (a Save As).
struct JournalStep {
  RecordKind kind = RecordKind::Step;  // or Restart
  std::span<const unsigned char> payload;
  int width = 0;  // the sheet's size after the step
  int height = 0;
  std::optional<DocumentNames> names;
};

// Everything whole in a journal: the document the steps start from and the
// steps. The payloads point into the bytes that were read.
struct JournalContents {
  bool found = false;  // false: no document at all
  Surface base;
  DocumentNames baseNames;
  StepList<JournalStep> steps;
};

// Reads every whole record of `bytes` and stops at the first one that is cut
// short, damaged or does not fit the document it would change.
JournalContents ReadJournal(std::span<const unsigned char> bytes);

// Applies a record that only moves along the steps (undo, redo, drops other
// than the oldest, clean). False for any other kind.
template <typename Item>
bool FollowMove(StepList<Item>& steps, RecordKind kind) {
  switch (kind) {
    case RecordKind::Undo: steps.Undo(); return true;
    case RecordKind::Redo: steps.Redo(); return true;
    case RecordKind::DropNewest: steps.DropNewest(); return true;
    case RecordKind::Clean: steps.MarkClean(); return true;
    default: return false;
  }
}

// Whether the steps leave a document other than the one last opened or
// saved. A restart at the very end is not work of its own: the editor that
// made it was stopped before anything happened.
template <typename Item>
bool HoldsWork(StepList<Item> steps) {
  while (steps.Done() > 0 && steps.Done() == steps.Items().size() &&
         steps.Items().back().kind == RecordKind::Restart) {
    steps.Undo();
    steps.DropNewest();
  }
  return !steps.IsClean();
}

// What an editor that takes a journal over starts with: a history of the
// journal's steps up to where they were, plus a last step from that
// document to the blank start (`startWidth` x `startHeight`, `startNames`).
// `sink`, if given, is handed the records of a journal that holds exactly
// that history.
struct Recovery {
  Surface sheet;
  History history;
  std::size_t steps = 0;  // that the history can undo
};
// Payloads are handed over whole, to be kept without a copy.
using RecordSink = std::function<void(RecordKind, Bytes)>;
std::unique_ptr<Recovery> BuildRecovery(const JournalContents& contents, int startWidth,
                                        int startHeight, const DocumentNames& startNames,
                                        const RecordSink& sink);

}  // namespace quorvel
