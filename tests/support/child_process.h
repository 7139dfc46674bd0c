#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace quorvel::testing {

// Runs `checks` in a child process once `prepare` has made it what the checks
// need (another user, a limit), so that the test process itself stays as it
// was. The child's failed expectations are printed as usual and fail the test
// through its exit code; `what` names the preparation in the messages.
inline void InChildProcess(const std::function<bool()>& prepare,
                           const std::function<void()>& checks, const std::string& what) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool prepared = prepare();
    if (prepared) checks();
    std::fflush(nullptr);
    ::_exit(!prepared ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "could not " << what;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks made after " << what << " failed (see above)";
}

}  // namespace quorvel::testing
