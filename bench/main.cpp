#include <benchmark/benchmark.h>

#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "report.h"

// Runs every benchmark with repetitions in random order, so that a figure and
// its baseline see the same state of the machine, then prints the report.
// Flags given on the command line override the defaults below.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUORVEL_SCREENS);
  }
  QApplication app(argc, argv);

  std::vector<std::string> defaults = {
      "--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true",
      "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.1"};
  std::vector<char*> args = {argv[0]};
  for (std::string& flag : defaults) args.push_back(flag.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  quorvel::bench::MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  const bool met = quorvel::bench::PrintReport(std::cout, collector.Medians());
  std::cout << (met ? "\nEvery target is met." : "\nSome targets are missed.") << std::endl;
  return 0;
}
