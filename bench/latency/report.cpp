/*
 * Turns the measured times of each program into a table of median and 90th percentile, in Key
 * order. Where an editor row has a floor row at the same scale and mode, it also prints both
 * ratios against the target. PrintReport prints every row and calls PrintRatio, which gets its
 * figures through Percentile. The stream's precision is set to two places around each ratio line
 * and back to zero for the times.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

namespace quorvel::latency {

// The vector is taken by value, so the sort leaves the caller's times unsorted. Example: with 10
// times at 0.9 the rank is ceil(9.0) = 9, the ninth smallest. The clamp turns a fraction of 0 into
// rank 1, the first element.
double Percentile(std::vector<double> times, double fraction) {
  if (times.empty()) return NAN;
  std::sort(times.begin(), times.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(times.size())));
  return times[std::clamp<std::size_t>(rank, 1, times.size()) - 1];
}

namespace {

constexpr const char* kEditor = "quorvel";
constexpr const char* kFloor = "floor";

bool PrintRatio(std::ostream& out, const std::vector<double>& editor,
                const std::vector<double>& floor, double target) {
  bool met = true;
  out << "  quorvel / floor:";
  for (const double fraction : {0.5, 0.9}) {
    // Both sides use the same rank of their own times, so 0.5 gives editor median over floor
    // median.
    const double ratio = Percentile(editor, fraction) / Percentile(floor, fraction);
    const bool ok = ratio <= target;
    met = met && ok;
    out << (fraction == 0.5 ? "  median " : "  p90 ") << std::setprecision(2) << ratio
        << (ok ? "" : " (over)");
  }
  out << '\n';
  return met;
}

}  // namespace

bool PrintReport(std::ostream& out, const Results& results, double target) {
  out << std::fixed << std::setprecision(0);
  out << "scale  mode   program     n   median us   p90 us\n";
  bool met = true;
  for (const auto& [key, times] : results) {
    out << std::setw(5) << key.scale << "  " << std::left << std::setw(6) << key.mode << ' '
        << std::setw(9) << key.subject << std::right << std::setw(5) << times.size()
        << std::setw(12) << Percentile(times, 0.5) << std::setw(9) << Percentile(times, 0.9)
        << '\n';
    if (key.subject != kEditor) continue;
    const auto floor = results.find(Key{key.scale, key.mode, kFloor});
    if (floor == results.end()) continue;
    out << std::setprecision(2);
    // PrintRatio stands first so that it runs, and its line is printed, even after an earlier
    // ratio has already missed.
    met = PrintRatio(out, times, floor->second, target) && met;
    out << std::setprecision(0);
  }
  out << "target: every ratio <= " << std::setprecision(2) << target << '\n';
  return met;
}

}  // namespace quorvel::latency
