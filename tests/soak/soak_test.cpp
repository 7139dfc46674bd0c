// The random-event soak: thousands of presses, moves, keys, menu commands,
// ticks, dialogs and clipboard changes per seed, with the invariants checked
// after each. QUORVEL_SOAK_SEED sets the first of the seeds (default 1) and
// QUORVEL_SOAK_EVENTS the events per seed; QUORVEL_SOAK_TALLY=1 lists how
// often each kind of event and outcome came up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "soak_run.h"

namespace quorvel::soak {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultEvents = 5'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kDefaultEvents = 5'000;
#else
constexpr long kDefaultEvents = 50'000;
#endif
#else
constexpr long kDefaultEvents = 50'000;
#endif

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::stol(text);
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, EveryEventKeepsTheInvariants) {
  const auto seed = static_cast<std::uint64_t>(EnvNumber("QUORVEL_SOAK_SEED", 1) + GetParam());
  const long events = EnvNumber("QUORVEL_SOAK_EVENTS", kDefaultEvents);
  const SoakResult result = RunSoak(seed, events);
  if (!result.failure.empty()) FAIL() << result.failure;
  const auto count = [&](const char* key) {
    const auto it = result.tally.find(key);
    return it == result.tally.end() ? 0L : it->second;
  };
  std::cout << "seed " << seed << ": " << result.events << " events, " << count("Menu")
            << " menu commands, " << count("opened") << " opens, " << count("saved") << " saves, "
            << count("error box") << " error boxes, " << count("too big") << " refused pastes\n";
  if (EnvNumber("QUORVEL_SOAK_TALLY", 0) != 0) {
    for (const auto& [what, times] : result.tally)
      std::cout << "  " << what << ": " << times << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(0, 4));

}  // namespace
}  // namespace quorvel::soak
