#include "io/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace quorvel {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw std::runtime_error("Cannot save " + path + ": " + reason);
}

[[noreturn]] void FailWithErrno(const std::string& path) { Fail(path, std::strerror(errno)); }

std::string FollowLink(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  const fs::path target = fs::canonical(path, error);
  return error ? path : target.string();
}

// The permission bits of the file that will be replaced, or nullopt when there
// is none yet. A file the user may not write is not replaced behind its back.
std::optional<mode_t> ReplacedFileMode(const std::string& target, const std::string& path) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    FailWithErrno(path);
  }
  if (!S_ISREG(info.st_mode)) Fail(path, "it is not a regular file");
  if (::access(target.c_str(), W_OK) != 0) FailWithErrno(path);
  return info.st_mode & 0777;
}

fs::path FolderOf(const std::string& file) {
  const fs::path folder = fs::path(file).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

std::string UniqueName() {
  static unsigned counter = 0;
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return ".quorvel-save-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
         std::to_string(ticks % 1000000) + ".tmp";
}

class FileSink : public ByteSink {
 public:
  FileSink(int fd, const std::string& path) : fd_(fd), path_(path) {}

  void Write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        FailWithErrno(path_);
      }
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
  std::string path_;
};

// The new file beside the target while it is written. Unless Commit has put
// it in the target's place, the destructor closes and removes it.
class TempFile {
 public:
  TempFile(const std::string& target, mode_t createMode, const std::string& path)
      : target_(target), path_(path) {
    for (int attempt = 0; fd_ < 0; ++attempt) {
      temp_ = (FolderOf(target) / UniqueName()).string();
      fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
      if (fd_ < 0 && (errno != EEXIST || attempt == 100)) FailWithErrno(path_);
    }
  }

  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
  }

  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Descriptor() const { return fd_; }

  void SetMode(mode_t mode) {
    if (::fchmod(fd_, mode) != 0) FailWithErrno(path_);
  }

  // The data must be on disk before the rename, or a crash right after it
  // could leave an empty file where the old one was.
  void Commit() {
    if (::fsync(fd_) != 0) FailWithErrno(path_);
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0) FailWithErrno(path_);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) FailWithErrno(path_);
    committed_ = true;
    SyncFolder();
  }

 private:
  // Makes the rename itself durable. The new file is already in place and the
  // old one gone, so a failure here is not reported as a failed save.
  void SyncFolder() const {
    const int fd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }

  std::string target_;
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace

void WriteFileAtomically(const std::string& path, const FileContents& contents) {
  const std::string target = FollowLink(path);
  const std::optional<mode_t> mode = ReplacedFileMode(target, path);
  // A new document gets the usual permissions of a new file (the umask
  // applies); a replaced one keeps its own.
  TempFile file(target, mode ? S_IRUSR | S_IWUSR : 0666, path);
  if (mode) file.SetMode(*mode);
  FileSink sink(file.Descriptor(), path);
  contents(sink);
  file.Commit();
}

}  // namespace quorvel
