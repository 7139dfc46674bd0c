/*
 * Opens a file with POSIX calls and checks its type and length before reading any byte. The
 * constructor keeps the descriptor and the size from fstat. Head and All size a buffer from that
 * size and fill it through ReadAt. Every failure throws through Fail, and the descriptor is closed
 * on each constructor failure and in the destructor.
 */
#include "io/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace quorvel {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw std::runtime_error("Cannot read " + path + ": " + reason);
}

}  // namespace

FileReader::FileReader(const std::string& path, std::uint64_t maxBytes) : path_(path) {
  // O_NONBLOCK keeps the open itself from waiting on a pipe without a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) Fail(path, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    // errno is saved first, since close may overwrite it.
    const int error = errno;
    ::close(fd_);
    Fail(path, std::strerror(error));
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
  std::string refusal;
  if (!S_ISREG(info.st_mode)) {
    refusal = "it is not a regular file";
  } else if (size_ > maxBytes) {
    refusal = "it is " + std::to_string(size_) + " bytes long, more than the " +
              std::to_string(maxBytes) + " this editor reads";
  }
  if (!refusal.empty()) {
    ::close(fd_);
    Fail(path, refusal);
  }
}

FileReader::~FileReader() { ::close(fd_); }

// Reads from the start until `count` bytes are in or the file ends.
std::size_t FileReader::ReadAt(std::uint8_t* into, std::size_t count) const {
  std::size_t done = 0;
  while (done < count) {
    // The offset is the count already read, so each pass continues where the last one stopped, and
    // the descriptor's own position is never moved.
    const ssize_t n = ::pread(fd_, into + done, count - done, static_cast<off_t>(done));
    // Zero means end of file: a file that shrank since fstat stops the loop early, and the caller
    // trims its buffer to the count returned.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path_, std::strerror(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::vector<std::uint8_t> FileReader::Head(std::size_t count) const {
  // Clamping to size_ means Head(1000) on a 10-byte file allocates just 10 bytes.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, size_)));
  bytes.resize(ReadAt(bytes.data(), bytes.size()));
  return bytes;
}

FileBytes FileReader::All() const {
  FileBytes bytes;
  bytes.resize(static_cast<std::size_t>(size_));
  bytes.resize(ReadAt(bytes.data(), bytes.size()));
  return bytes;
}

FileBytes ReadWholeFile(const std::string& path, std::uint64_t maxBytes) {
  return FileReader(path, maxBytes).All();
}

}  // namespace quorvel
