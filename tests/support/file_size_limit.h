#pragma once

#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "child_process.h"

namespace quorvel::testing {

// Runs `checks` in a child process that may write no file larger than
// `bytes`, as on a disk that is full: a write past the limit fails with EFBIG.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& checks) {
  InChildProcess(
      [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      checks, "limit the file size");
}

}  // namespace quorvel::testing
