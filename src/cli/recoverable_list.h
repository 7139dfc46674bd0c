#pragma once

#include <iosfwd>

namespace quorvel {

// --list-recoverable: one line for each piece of unsaved work an editor left
// in the journal folder ($XDG_STATE_HOME/quorvel), newest first, when it last
// changed, its steps and its name, tab between; nothing when there is none.
// Journals that cannot be read whole are told on `err` and left as they are.
// Returns the exit status, 0.
int ListRecoverable(std::ostream& out, std::ostream& err);

}  // namespace quorvel
