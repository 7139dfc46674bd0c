/*
 * Collects each benchmark's median time and prints the registered figures as a fixed-width table.
 * MedianCollector passes every run to the console first, then keeps one nanosecond figure per
 * function name. PrintReport then looks up each Figure by name, and its baseline too. It shows the
 * ratio, and whether the target is met when one is set. A row is left out when its benchmark, or a
 * named baseline, has no median.
 */
#include "report.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "figures.h"

namespace quorvel::bench {

namespace {

// The unit is chosen by size: 1,500,000 ns prints as "1.50 ms", 2,500 as "2.50 us", and 800 as
// "800 ns".
std::string Duration(double ns) {
  char text[32];
  if (ns >= 1e6) {
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  } else if (ns >= 1e3) {
    std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.0f ns", ns);
  }
  return text;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Pads text to `width`. Text that already fills the width gets one space, so the columns never run
// together.
std::string Cell(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // Without repetitions there is no median: the single run stands in.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Single repetitions of a repeated run are skipped. The adjusted real time is in the run's own
    // unit; dividing by the unit multiplier gives seconds, and 1e9 turns that into nanoseconds.
    if (!median && !(run.run_type == Run::RT_Iteration && run.repetitions <= 1)) continue;
    // The function name alone: a manual-time benchmark's full name carries a suffix.
    medians_[run.run_name.function_name] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
  }
}

bool PrintReport(std::ostream& out, const std::map<std::string, double>& medians) {
  const std::size_t widths[] = {26, 11, 24, 11, 8, 8, 4};
  const char* headers[] = {"figure", "median", "baseline", "median", "ratio", "target", "met"};
  std::string line;
  for (int i = 0; i < 7; ++i) line += Cell(headers[i], widths[i]);
  out << "\n" << line << "\n" << std::string(line.size(), '-') << "\n";

  bool allMet = true;
  for (const Figure& figure : Figures()) {
    const auto subject = medians.find(figure.name);
    if (subject == medians.end()) continue;  // filtered out of this run
    const auto base = figure.baseline.empty() ? medians.end() : medians.find(figure.baseline);
    if (!figure.baseline.empty() && base == medians.end()) continue;
    std::string baseline = "-", baseMedian = "-", ratio = "-", target = "-", met = "-";
    if (base != medians.end()) {
      // A ratio above 1 means the figure is slower than its baseline. Only figures with a maxRatio
      // can turn allMet false.
      const double r = subject->second / base->second;
      baseline = figure.baseline;
      baseMedian = Duration(base->second);
      ratio = Number(r);
      if (figure.maxRatio) {
        target = "<= " + Number(*figure.maxRatio);
        met = r <= *figure.maxRatio ? "yes" : "no";
        allMet = allMet && r <= *figure.maxRatio;
      }
    }
    const std::string cells[] = {
        figure.name, Duration(subject->second), baseline, baseMedian, ratio, target, met};
    line.clear();
    for (int i = 0; i < 7; ++i) line += Cell(cells[i], widths[i]);
    out << line << "\n";
  }
  return allMet;
}

}  // namespace quorvel::bench
