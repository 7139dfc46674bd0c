#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace quorvel::latency {

// The times of one kind of trial (click or drag move) for one program at one scale.
struct Key {
  int scale;
  std::string mode;
  std::string subject;
  bool operator<(const Key& other) const {
    return std::tie(scale, mode, subject) < std::tie(other.scale, other.mode, other.subject);
  }
};
using Results = std::map<Key, std::vector<double>>;

// The value at `fraction` of the sorted times, by nearest rank.
double Percentile(std::vector<double> times, double fraction);

// Median and 90th percentile of every program, and the editor's against the
// floor's with `target` as the most the ratio may be. True when every ratio meets it.
bool PrintReport(std::ostream& out, const Results& results, double target);

}  // namespace quorvel::latency
