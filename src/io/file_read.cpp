#include "io/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace quorvel {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw std::runtime_error("Cannot read " + path + ": " + reason);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads until `bytes` is full or the file ends; a file that shrank since its
// size was taken gives a shorter result, which the decoder then rejects.
std::size_t ReadFully(int fd, std::vector<std::uint8_t>& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path, std::strerror(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::uint64_t maxBytes) {
  // O_NONBLOCK keeps the open itself from waiting on a pipe without a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) Fail(path, std::strerror(errno));
  const Descriptor file(fd);

  struct stat info {};
  if (::fstat(file.get(), &info) != 0) Fail(path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) Fail(path, "it is not a regular file");
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > maxBytes) {
    Fail(path, "it is " + std::to_string(size) + " bytes long, more than the " +
                   std::to_string(maxBytes) + " this editor reads");
  }

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  bytes.resize(ReadFully(file.get(), bytes, path));
  return bytes;
}

}  // namespace quorvel
