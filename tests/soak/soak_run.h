#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quorvel::soak {

struct SoakResult {
  std::string failure;  // empty when every event kept every rule
  long events = 0;      // events run, the failing one included
  // How often each kind of event and outcome came up, for coverage and the log:
  // "MouseDown Image3", "Menu Open1", "KeyDown 37", "error box", "opened", ...
  std::map<std::string, long> tally;
};

// Starts an editor with fake services and a fresh file corpus, feeds it
// `events` events drawn from `seed`, and checks the outcome of each and the
// invariants after it. Stops at the first broken rule and reports the seed,
// the event's number and description, what broke, and the events before it.
SoakResult RunSoak(std::uint64_t seed, long events);

}  // namespace quorvel::soak
