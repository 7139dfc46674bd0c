#include "io/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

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

// What the replaced file's successor keeps: its permission bits, owner and group.
struct ReplacedFile {
  mode_t mode;
  uid_t owner;
  gid_t group;
};

// The file that will be replaced, or nullopt when there is none yet. A file
// the user may not write is not replaced behind its back.
std::optional<ReplacedFile> Inspect(const std::string& target, const std::string& path) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    FailWithErrno(path);
  }
  if (!S_ISREG(info.st_mode)) Fail(path, "it is not a regular file");
  if (::access(target.c_str(), W_OK) != 0) FailWithErrno(path);
  return ReplacedFile{info.st_mode & 0777, info.st_uid, info.st_gid};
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

// Writes all of `bytes`; gives 0 or the error number of the failure.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return 0;
}

class FileSink : public ByteSink {
 public:
  FileSink(int fd, const std::string& path) : fd_(fd), path_(path) {}

  void Write(std::span<const std::uint8_t> bytes) override {
    if (const int error = WriteAll(fd_, bytes); error != 0) Fail(path_, std::strerror(error));
  }

 private:
  int fd_;
  std::string path_;
};

// The new file beside the target while it is written. Unless Replace has put
// it in the target's place, the destructor removes it.
class TempFile {
 public:
  // Check Opened(): a folder may not let a new file be made in it.
  TempFile(const std::string& target, mode_t createMode, const std::string& path)
      : target_(target), path_(path) {
    for (int attempt = 0; fd_ < 0; ++attempt) {
      temp_ = (FolderOf(target) / UniqueName()).string();
      fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
      if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
        error_ = errno;
        return;
      }
    }
    made_ = true;
  }

  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (made_ && !replaced_) ::unlink(temp_.c_str());
  }

  bool Opened() const { return fd_ >= 0; }
  int Error() const { return error_; }

  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Descriptor() const { return fd_; }

  // The owner and group where this process may give them (the group alone
  // where only that is allowed), then the permission bits, which a change of
  // owner may have cleared.
  void Keep(const ReplacedFile& old) {
    if (::fchown(fd_, old.owner, old.group) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), old.group);
    if (::fchmod(fd_, old.mode) != 0) FailWithErrno(path_);
  }

  // The data must be on disk before the rename, or a crash right after it
  // could leave an empty file where the old one was.
  void Finish() {
    const bool synced = ::fsync(fd_) == 0;
    const int error = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = error;
    if (!synced || !closed) FailWithErrno(path_);
  }

  void Replace() {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) FailWithErrno(path_);
    replaced_ = true;
  }

  // Makes the rename itself durable. The new file is already in place and the
  // old one gone, so a failure here is not reported as a failed save.
  void SyncFolder() const {
    const int fd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }

 private:
  std::string target_;
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  int error_ = 0;
  bool made_ = false;
  bool replaced_ = false;
};

class MemorySink : public ByteSink {
 public:
  void Write(std::span<const std::uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Where no new file can be made beside the target (a read-only folder), the
// file is written over in place, as a plain save would. The contents are
// made first, so that a failure there still leaves the old file as it was.
void WriteInPlace(const std::string& target, const std::string& path,
                  std::span<const std::uint8_t> made, int tempError) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    error = WriteAll(fd, made);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
  }
  if (error != 0) {
    Fail(path, std::string("no temporary file can be made in its folder (") +
                   std::strerror(tempError) + "), and writing the file in place failed (" +
                   std::strerror(error) + ")");
  }
}

// One file of a save, made in full and waiting to take its target's place:
// in a new file beside it, or, where none can be made, in memory.
struct MadeFile {
  std::string target;
  std::string path;
  bool existed = false;
  std::unique_ptr<TempFile> temp;
  MemorySink inPlace;
  int tempError = 0;
};

void Make(const FileToWrite& file, MadeFile& made) {
  made.path = file.path;
  made.target = FollowLink(file.path);
  const std::optional<ReplacedFile> old = Inspect(made.target, file.path);
  made.existed = old.has_value();
  // A new document gets the usual permissions of a new file (the umask
  // applies); a replaced one keeps its own.
  made.temp = std::make_unique<TempFile>(made.target, old ? S_IRUSR | S_IWUSR : 0666, file.path);
  if (!made.temp->Opened()) {
    made.tempError = made.temp->Error();
    made.temp.reset();
    if (made.tempError != EACCES && made.tempError != EPERM) {
      errno = made.tempError;
      FailWithErrno(file.path);
    }
    file.contents(made.inPlace);
    return;
  }
  if (old) made.temp->Keep(*old);
  FileSink sink(made.temp->Descriptor(), file.path);
  file.contents(sink);
  made.temp->Finish();
}

// A second name for the file a save is about to replace, so that it can be
// put back should a later file of the save fail; empty where the file system
// gives none.
std::string KeepOld(const std::string& target) {
  const std::string kept = (FolderOf(target) / UniqueName()).string();
  return ::link(target.c_str(), kept.c_str()) == 0 ? kept : std::string();
}

// A target already replaced by a save that may yet fail.
struct Replaced {
  std::string target;
  std::string kept;  // the old file's second name; empty when there was none
  bool existed = false;
};

void PutBack(const std::vector<Replaced>& replaced) {
  for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
    if (!it->kept.empty()) {
      ::rename(it->kept.c_str(), it->target.c_str());
    } else if (!it->existed) {
      ::unlink(it->target.c_str());
    }
  }
}

// Every made file takes its target's place, the ones in place last; a
// failure puts back what was replaced before it.
void ReplaceAll(std::vector<MadeFile>& made) {
  const bool several = made.size() > 1;
  std::vector<Replaced> replaced;
  try {
    for (MadeFile& file : made) {
      if (!file.temp) continue;
      Replaced entry{file.target, several && file.existed ? KeepOld(file.target) : "", file.existed};
      try {
        file.temp->Replace();
      } catch (...) {
        if (!entry.kept.empty()) ::unlink(entry.kept.c_str());
        throw;
      }
      replaced.push_back(entry);
    }
    for (const MadeFile& file : made) {
      if (!file.temp) WriteInPlace(file.target, file.path, file.inPlace.Bytes(), file.tempError);
    }
  } catch (...) {
    PutBack(replaced);
    throw;
  }
  for (const Replaced& entry : replaced) {
    if (!entry.kept.empty()) ::unlink(entry.kept.c_str());
  }
  for (const MadeFile& file : made) {
    if (file.temp) file.temp->SyncFolder();
  }
}

}  // namespace

void WriteFilesTogether(std::span<const FileToWrite> files) {
  std::vector<MadeFile> made(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) Make(files[i], made[i]);
  ReplaceAll(made);
}

void WriteFileAtomically(const std::string& path, const FileContents& contents) {
  const FileToWrite file{path, contents};
  WriteFilesTogether({&file, 1});
}

}  // namespace quorvel
