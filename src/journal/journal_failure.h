#pragma once

// What stopped a journal, said twice: in plain words for the window, and
// with the system's own text and the file for standard error.

#include <exception>
#include <string>

namespace quorvel {

struct JournalFailure {
  std::string reason;  // "the disk is full", "no permission", ...
  std::string detail;  // "/home/u/.local/state/quorvel/0123.journal: No space left on device"
};

// The system's error number in plain words.
std::string PlainReason(int error);

// The failure an exception stands for (std::system_error, std::bad_alloc or
// any other); call it inside a catch block.
JournalFailure FailureOf(const std::exception_ptr& error);

}  // namespace quorvel
