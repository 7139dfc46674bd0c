#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvel::bench {

// One line of the report printed after the run: a benchmark's median next to
// the median of its baseline from the same run.
struct Figure {
  std::string name;                // the benchmark measured
  std::string baseline;            // the benchmark it is divided by; empty for an absolute figure
  std::optional<double> maxRatio;  // the target: name / baseline must not exceed it
};

// Where a figure stands in the report, whichever file registers it first.
enum class Section { kZoomView, kPaste, kBmp, kPicture, kEvent, kHistory, kJournal, kExport };

// Adds figures to the report; call from a benchmark file's static initialiser.
bool AddFigures(Section section, std::vector<Figure> figures);
// Every figure, section by section, each section in the order it was added.
std::vector<Figure> Figures();

}  // namespace quorvel::bench
