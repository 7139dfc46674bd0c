#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/pixel_allocator.h"

namespace quorvel {

// A file's bytes in a buffer that is not cleared before it is read into; a
// large one sits in huge pages (core/pixel_allocator.h), so reading a large
// file costs little more than copying it.
using FileBytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

// An open regular file to be read. Refuses anything else (a folder, a pipe or
// a device could block or never end) and files longer than maxBytes, before
// reading. Failures throw std::runtime_error naming the file and the reason.
class FileReader {
 public:
  FileReader(const std::string& path, std::uint64_t maxBytes);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // The file's length when it was opened.
  std::uint64_t Size() const { return size_; }
  // Up to `count` bytes from the start of the file.
  std::vector<std::uint8_t> Head(std::size_t count) const;
  // The whole file; one that shrank since it was opened gives fewer bytes,
  // which a decoder then rejects.
  FileBytes All() const;

 private:
  std::size_t ReadAt(std::uint8_t* into, std::size_t count) const;

  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// The whole regular file at `path`, as FileReader reads it.
FileBytes ReadWholeFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace quorvel
