/*
 * Turns a parsed command line into an answer that needs no window: help or version on out, a
 * refusal on err with the usage status, an export, or the recoverable list, each returning its
 * exit status.
 */
#include "cli/without_window.h"

#include <ostream>

#include "cli/export_command.h"
#include "cli/recoverable_list.h"

namespace quorvel {

std::optional<int> AnswerWithoutWindow(const CommandLine& line, std::ostream& out,
                                       std::ostream& err) {
  switch (line.action) {
    case CommandLine::Action::ShowHelp:
      out << HelpText();
      return 0;
    case CommandLine::Action::ShowVersion:
      out << "quorvel " << QUORVEL_VERSION << '\n';
      return 0;
    case CommandLine::Action::Refuse:
      err << "quorvel: " << line.error << " (see quorvel --help)\n";
      return kUsageExitStatus;
    case CommandLine::Action::Export:
      return RunExport(line, err);
    case CommandLine::Action::ListRecoverable:
      return ListRecoverable(out, err);
    case CommandLine::Action::Start:
      // Start alone falls through to nullopt, which tells the caller to open the editor.
      break;
  }
  return std::nullopt;
}

}  // namespace quorvel
