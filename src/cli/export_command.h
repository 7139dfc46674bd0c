#pragma once

#include <iosfwd>

#include "cli/command_line.h"

namespace quorvel {

// Exit status of an export that could not read FILE or write OUT.
inline constexpr int kExportFailedExitStatus = 1;

// Writes what `line` asks to export (its action is Export) and returns the
// exit status: 0 when written; kUsageExitStatus when OUT's name or a frame
// does not fit, before anything is written; kExportFailedExitStatus when FILE
// cannot be read or OUT cannot be written. A reason goes to `err` as one line.
int RunExport(const CommandLine& line, std::ostream& err);

}  // namespace quorvel
