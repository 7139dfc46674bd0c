#pragma once

// Faults put into the system's write, sync and rename calls of the journal,
// for the programs linked with the shim (-Wl,--wrap=writev and the others).
// Only files in the folder armed are touched; every other call goes through.

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::testing::shim {

struct Faults {
  std::string folder;  // the journal folder whose files are touched
  // Bytes the disk takes: a write that goes past them writes up to them and
  // fails with ENOSPC, as does every write after it.
  std::optional<std::uint64_t> space;
  bool shortWrites = false;  // each write takes half of what it is given
  int interruptions = 0;     // writes that fail with EINTR before doing anything
  bool syncFails = false;    // fdatasync fails with EIO
  // The process ends (_exit(0)) at the rename of a compaction's file, before
  // or after renaming it.
  enum class Crash { None, BeforeRename, AfterRename };
  Crash crash = Crash::None;
  bool stall = false;  // writes wait until Release
};

// Sets the faults (and counts written bytes afresh); Arm({}) turns them off.
void Arm(const Faults& faults);
// Lets stalled writes go on and stalls no more.
void Release();
// Bytes written to the folder's files since Arm, and renames there.
std::uint64_t Written();
int Renames();
// The bytes written to the folder's files when a sync there first failed.
std::optional<std::uint64_t> WrittenAtFailedSync();
// Writes waiting in a stall.
int Stalled();

}  // namespace quorvel::testing::shim
