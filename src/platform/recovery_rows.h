#pragma once

#include <cstddef>
#include <string>

#include "core/surface.h"

namespace quorvel {

// One piece of unsaved work left by an editor, as the recovery dialog shows it.
struct RecoveryRow {
  std::string changed;  // when it was last changed, "2026-01-05 14:03"
  std::string name;     // the document's name
  std::string steps;    // "3 steps"
  Surface picture;      // the sheet as it was left, small
};

// What the user chose in the recovery dialog: a row to restore or to
// discard, or nothing (Close).
struct RecoveryChoice {
  enum class Action { Close, Restore, Discard };
  Action action = Action::Close;
  std::size_t row = 0;
};

}  // namespace quorvel
