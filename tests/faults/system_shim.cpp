/*
 * Wraps the system's writev, fdatasync and rename so that calls on files under the armed folder
 * can be stalled, interrupted, cut short, failed or followed by a sudden exit, while every other
 * call goes straight through. Every wrapper and accessor shares one mutex-guarded state: the
 * faults, plus counters of bytes written, renames and stalled writers. Arm replaces the faults and
 * zeroes the counters (all but the stalled count), so tests arm first, run the journal, then read
 * the counters.
 */
#include "system_shim.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <vector>

extern "C" {
ssize_t __real_writev(int fd, const iovec* parts, int count);
int __real_fdatasync(int fd);
int __real_rename(const char* from, const char* to);
}

namespace quorvel::testing::shim {

namespace {

std::mutex mutex;
std::condition_variable released;
Faults faults;
std::uint64_t written = 0;
std::optional<std::uint64_t> writtenAtFailedSync;
int renames = 0;
int stalled = 0;

// Needs the folder name followed by "/" as a prefix, so a sibling folder that shares the name's
// start does not match; an empty folder matches nothing.
bool InFolder(const std::string& path) {
  return !faults.folder.empty() && path.compare(0, faults.folder.size() + 1, faults.folder + "/") == 0;
}

// Finds the fd's path through /proc/self/fd; if readlink fails, the fd counts as outside the
// folder.
bool Touched(int fd) {
  char path[4096];
  const ssize_t size =
      readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return size > 0 && InFolder(std::string(path, static_cast<std::size_t>(size)));
}

}  // namespace

void Arm(const Faults& armed) {
  const std::lock_guard lock(mutex);
  faults = armed;
  written = 0;
  writtenAtFailedSync.reset();
  renames = 0;
  // Wakes stalled writes so that they check the new faults.
  released.notify_all();
}

void Release() {
  const std::lock_guard lock(mutex);
  faults.stall = false;
  released.notify_all();
}

std::uint64_t Written() {
  const std::lock_guard lock(mutex);
  return written;
}

std::optional<std::uint64_t> WrittenAtFailedSync() {
  const std::lock_guard lock(mutex);
  return writtenAtFailedSync;
}

int Renames() {
  const std::lock_guard lock(mutex);
  return renames;
}

int Stalled() {
  const std::lock_guard lock(mutex);
  return stalled;
}

}  // namespace quorvel::testing::shim

using namespace quorvel::testing::shim;

extern "C" ssize_t __wrap_writev(int fd, const iovec* parts, int count) {
  std::unique_lock lock(mutex);
  if (!Touched(fd)) {
    lock.unlock();
    return __real_writev(fd, parts, count);
  }
  ++stalled;
  // Waits with the mutex released until Release or Arm clears the stall.
  released.wait(lock, [] { return !faults.stall; });
  --stalled;
  if (faults.interruptions > 0) {
    // Each interruption is spent by exactly one write, which writes nothing.
    --faults.interruptions;
    errno = EINTR;
    return -1;
  }
  std::size_t asked = 0;
  for (int i = 0; i < count; ++i) asked += parts[i].iov_len;
  std::size_t allowed = asked;
  // Half, but at least one byte so every write makes progress: 5 bytes asked gives 2, 1 gives 1.
  if (faults.shortWrites) allowed = std::max<std::size_t>(1, asked / 2);
  if (faults.space) {
    // With space 4096 and 4000 already written, a 200-byte write takes 96; from then on left is 0
    // and every write fails.
    const std::uint64_t left = *faults.space > written ? *faults.space - written : 0;
    if (left == 0) {
      errno = ENOSPC;
      return -1;
    }
    allowed = static_cast<std::size_t>(std::min<std::uint64_t>(allowed, left));
  }
  // The first `allowed` bytes of the parts, as the system takes a short write.
  std::vector<iovec> taken;
  for (int i = 0; i < count && allowed > 0; ++i) {
    const std::size_t part = std::min(allowed, parts[i].iov_len);
    taken.push_back({parts[i].iov_base, part});
    allowed -= part;
  }
  // The real write runs without the lock, so a slow disk does not hold up the accessors.
  lock.unlock();
  const ssize_t wrote = __real_writev(fd, taken.data(), static_cast<int>(taken.size()));
  lock.lock();
  if (wrote > 0) written += static_cast<std::uint64_t>(wrote);
  return wrote;
}

extern "C" int __wrap_fdatasync(int fd) {
  {
    const std::lock_guard lock(mutex);
    if (faults.syncFails && Touched(fd)) {
      // Keeps the byte count from the first failed sync only.
      if (!writtenAtFailedSync) writtenAtFailedSync = written;
      errno = EIO;
      return -1;
    }
  }
  return __real_fdatasync(fd);
}

extern "C" int __wrap_rename(const char* from, const char* to) {
  Faults::Crash crash = Faults::Crash::None;
  {
    const std::lock_guard lock(mutex);
    if (InFolder(from)) {
      ++renames;
      crash = faults.crash;
    }
  }
  // _exit ends the process at once, with no destructors or flushes, as a crash would.
  if (crash == Faults::Crash::BeforeRename) _exit(0);
  const int result = __real_rename(from, to);
  if (crash == Faults::Crash::AfterRename) _exit(0);
  return result;
}
