#pragma once

namespace quorvel {

// Hands the memory that the process has freed, and that its allocator keeps
// for later, back to the system: after a large picture or many undo steps
// have gone, the resident size falls back to what is in use.
void GiveBackFreeMemory();

}  // namespace quorvel
