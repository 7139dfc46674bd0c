#pragma once

#include <string>
#include <vector>

#include "app/tform1.h"

namespace quorvel::soak {

// What undo must bring back: the sheet with its size, the title, the save name.
struct DocumentState {
  Surface sheet;
  std::string caption;
  std::string saveName;
};

DocumentState DocumentOf(const TForm1& form);

// Undoes through the menu as long as Undo is enabled and compares the
// document with `start`, then redoes as many steps and compares it with the
// document as it was before. Save as names the document without a step, so
// the names are compared only while `namesKept`. One line per difference; the
// form is left where it was, its history included.
std::vector<std::string> CheckUndoEverything(TForm1& form, const DocumentState& start,
                                             bool namesKept);

}  // namespace quorvel::soak
