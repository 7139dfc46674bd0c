#pragma once

#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace quorvel::testing {

// The memory this process holds in RAM now, in bytes, as the system counts it.
inline std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0;
  std::size_t resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace quorvel::testing
