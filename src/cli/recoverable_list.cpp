/*
 * Finds the unsaved work left in the journal folder, named from the XDG_STATE_HOME and HOME
 * variables, and prints each piece as one line on out; problems go to err.
 */
#include "cli/recoverable_list.h"

#include <cstdlib>
#include <ostream>

#include "journal/journal_folder.h"
#include "journal/left_work.h"

namespace quorvel {

int ListRecoverable(std::ostream& out, std::ostream& err) {
  const std::string folder = JournalFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  // Each report becomes one prefixed line on err.
  const Report report = [&err](const std::string& line) { err << "quorvel: " << line << '\n'; };
  for (const LeftWork& work : ListLeftWork(folder, report, false)) {
    const LeftWorkText text = Describe(work);
    out << text.changed << '\t' << text.steps << '\t' << text.name << '\n';
  }
  return 0;
}

}  // namespace quorvel
