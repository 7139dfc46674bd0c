#pragma once

// The answers the program gives without a window: help, version, a refused
// command line, and an export. It stands above both the parser and the export
// command, so that neither needs the other.

#include <iosfwd>
#include <optional>

#include "cli/command_line.h"

namespace quorvel {

// Answers help, version and refusal on the given streams, runs an export,
// and returns the exit status; nullopt when the editor is to start.
std::optional<int> AnswerWithoutWindow(const CommandLine& line, std::ostream& out,
                                       std::ostream& err);

}  // namespace quorvel
