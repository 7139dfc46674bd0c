#pragma once

#include <benchmark/benchmark.h>

#include <iosfwd>
#include <map>
#include <string>

namespace quorvel::bench {

// The console output as usual, and each benchmark's median kept for the report.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Median real time per iteration in nanoseconds, by benchmark name.
  const std::map<std::string, double>& Medians() const { return medians_; }

 private:
  std::map<std::string, double> medians_;
};

// Prints the figures: name, median, baseline, its median, the ratio, the
// target and whether it is met. Returns false when a target is missed.
bool PrintReport(std::ostream& out, const std::map<std::string, double>& medians);

}  // namespace quorvel::bench
