#pragma once

// Reading a journal: its bytes into the document and steps it holds, on any
// thread. Everything whole before the first record that is not is kept; the
// reader never trusts a size it has not checked against the bytes.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "core/surface.h"
#include "history/document_names.h"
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
  // Its palette, when the editor that wrote it kept one.
  std::optional<ColourTable> basePalette;
  StepList<JournalStep> steps;
  // The last Strip record's payload, checked; empty when there was none.
  std::span<const unsigned char> strip;
  ReadEnd end = ReadEnd::Whole;  // why reading ended, and where
  std::size_t endOffset = 0;
};

JournalContents ReadJournal(std::span<const unsigned char> bytes);

// The whole of the file at `path`; throws std::system_error when it cannot
// be read to its end (and std::bad_alloc when it does not fit in memory).
Bytes ReadJournalFile(const std::string& path);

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

// The steps of `contents` that a recovery replays: those done, less a
// restart that ends them (an editor stopped before anything happened).
std::size_t RecoveredSteps(const JournalContents& contents);

// Whether the journal leaves a document other than the one last opened or
// saved, counting a restart at the very end as nothing of its own.
bool HoldsWork(const JournalContents& contents);

}  // namespace quorvel
