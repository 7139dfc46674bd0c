#pragma once

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace quorvel::testing {

// Runs `checks` as an ordinary user, for whom permission bits count: in this
// process when it is one, otherwise (the suite runs as root on the test
// machine) in a child process that has become "nobody". The child's failed
// expectations are printed as usual and fail the test through its exit code.
inline void AsOrdinaryUser(const std::function<void()>& checks) {
  if (::geteuid() != 0) {
    checks();
    return;
  }
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr) << "no user \"nobody\" to run as";
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
    if (dropped) checks();
    std::fflush(nullptr);
    ::_exit(!dropped ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "could not become \"nobody\"";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks made as \"nobody\" failed (see above)";
}

}  // namespace quorvel::testing
