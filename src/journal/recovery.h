#pragma once

// Work left in a journal, brought back as a history: on any thread, one
// recovery at a time (each is its own sheet and history).

#include <memory>

#include "core/surface.h"
#include "history/document_names.h"
#include "history/history.h"
#include "journal/journal_reader.h"
#include "journal/strip_record.h"

namespace quorvel {

// The document a journal left and the history that undoes back through its
// steps to where the journal's steps begin.
struct Recovery {
  Surface sheet;
  DocumentNames names;
  // The palette, followed by the history when the journal kept one.
  std::optional<ColourTable> palette;
  History history;
  // The animation strip as it last stood, when the journal kept it.
  std::optional<StripState> strip;
};

std::unique_ptr<Recovery> BuildRecovery(const JournalContents& contents);

// Adds a last step from the document left to a blank start of `width` x
// `height` named `names` with `palette` (nullptr: the palette stays), as a
// New does: the recovery can then go before the history of an editor that
// began there (History::Prepend).
void EndAtBlankStart(Recovery& recovery, int width, int height, const DocumentNames& names,
                     const ColourTable* palette = nullptr);

}  // namespace quorvel
