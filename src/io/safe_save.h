#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace quorvel {

// Where the contents of a file being saved are written to.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes` or throws std::runtime_error.
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
};

// Produces a file's contents into the sink; may throw to abandon the save.
using FileContents = std::function<void(ByteSink&)>;

// Replaces the file at `path` with what `contents` writes, or leaves it as it
// was. The contents go to a new file in the same folder, which is flushed to
// disk and then renamed over `path`, so a failure at any step (including an
// exception from `contents`) leaves the old file untouched and removes the new
// one. An existing file keeps its permission bits, and its owner and group
// where this process may set them; a read-only one is refused rather than
// replaced. In a folder where no new file can be made, the file is written
// over in place instead (the contents made first, so that a failure there
// still leaves it untouched). A symbolic link is followed: the file it points
// to is replaced. Failures throw std::runtime_error naming `path`.
void WriteFileAtomically(const std::string& path, const FileContents& contents);

// One file of several written together.
struct FileToWrite {
  std::string path;
  FileContents contents;
};

// Writes all of `files` or none, each as WriteFileAtomically does: every file
// is made in full beside its target before any target is replaced, and should
// a replacement still fail, the targets already replaced are put back (an
// old file as it was, a new one removed). Files that must be written over in
// place go last. The paths must name different files.
void WriteFilesTogether(std::span<const FileToWrite> files);

}  // namespace quorvel
