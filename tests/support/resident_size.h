#pragma once

#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace quorvel::testing {

// The address sanitizer holds freed memory in a quarantine of its own, so
// what the program gives back to the system does not show in the resident
// size of a sanitized build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentSizeShowsFreedMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kResidentSizeShowsFreedMemory = false;
#else
inline constexpr bool kResidentSizeShowsFreedMemory = true;
#endif
#else
inline constexpr bool kResidentSizeShowsFreedMemory = true;
#endif

// The memory this process holds in RAM now, in bytes, as the system counts it.
inline std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0;
  std::size_t resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace quorvel::testing
