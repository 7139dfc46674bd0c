#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <functional>

#include "child_process.h"

namespace quorvel::testing {

// Runs `checks` as an ordinary user, for whom permission bits count: in this
// process when it is one, otherwise (the suite runs as root on the test
// machine) in a child process that has become "nobody".
inline void AsOrdinaryUser(const std::function<void()>& checks) {
  if (::geteuid() != 0) {
    checks();
    return;
  }
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr) << "no user \"nobody\" to run as";
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  InChildProcess(
      [uid, gid] {
        return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
      },
      checks, "become \"nobody\"");
}

}  // namespace quorvel::testing
