#pragma once

#include "core/palette.h"
#include "core/surface.h"
#include "history/step.h"

namespace quorvel {

// Told of every change to the list of steps, in the order the history makes
// them, so that a copy of the history kept elsewhere (the journal on disk)
// can follow it step for step. Called on the history's own thread.
class HistoryObserver {
 public:
  virtual ~HistoryObserver() = default;
  // `step` was finished and is now the newest step that can be undone; the
  // steps that could have been redone are gone. `sheet` holds its result.
  virtual void Committed(const Surface& sheet, const Step& step) = 0;
  virtual void Undone() = 0;
  virtual void Redone() = 0;
  // The oldest step is gone: the document before it can no longer be reached.
  virtual void DroppedOldest() = 0;
  // The newest step that could be redone is gone.
  virtual void DroppedNewest() = 0;
  // Every step is gone; `sheet` as it is now, with `palette` (nullptr when
  // the history follows none), is where the history starts.
  virtual void Restarted(const Surface& sheet, const ColourTable* palette) = 0;
  // The document as it stands is the one in its file (History::MarkClean).
  virtual void MarkedClean() = 0;
  // `steps` done steps of another history went before every step (History::Prepend).
  virtual void Prepended(std::size_t steps) = 0;
};

}  // namespace quorvel
