#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "journal/journal_reader.h"
#include "journal/record.h"
#include "journal/step_list.h"

namespace quorvel {

// A journal file being written: records appended at its end, and how many
// of its bytes still count, so that it is rewritten (compacted) once the
// records nothing reaches any more outweigh the rest. Every failure throws
// std::system_error.
class JournalOutput {
 public:
  // Creates the file at `path` readable by its owner only; it must not exist.
  explicit JournalOutput(std::string path);
  JournalOutput(JournalOutput&& other) noexcept;
  JournalOutput& operator=(JournalOutput&& other) noexcept;
  JournalOutput(const JournalOutput&) = delete;
  JournalOutput& operator=(const JournalOutput&) = delete;
  ~JournalOutput();

  void Write(RecordKind kind, std::span<const unsigned char> payload);
  // Makes what was written durable (fdatasync).
  void Sync();
  // Rewrites the file with only the records that still count, when the
  // others are more than a quarter of it.
  void CompactIfWorthIt();

  const std::string& Path() const { return path_; }
  std::uint64_t Size() const { return size_; }

 private:
  struct Sized {
    RecordKind kind = RecordKind::Step;
    std::uint64_t bytes = 0;
  };
  std::uint64_t LiveBytes() const;
  void Close();

  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t baseBytes_ = 0;
  StepList<Sized> steps_;
};

// The whole of the journal file at `path`; throws std::system_error when it
// cannot be read to its end.
Bytes ReadJournalFile(const std::string& path);

// Writes the document and the first `upto` steps of `contents`, each with
// its names and, when `keepClean`, the position last opened or saved; then
// undoes back to the steps' own position when it lies within them.
void WriteContents(JournalOutput& out, const JournalContents& contents, std::size_t upto,
                   bool keepClean);

// The steps of `contents` that a recovery replays: those done, less a
// restart that ends them.
std::size_t RecoveredSteps(const JournalContents& contents);

}  // namespace quorvel
