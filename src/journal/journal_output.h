#pragma once

// A journal file being written, on one thread at a time (the writer's):
// records appended at its end, made durable on request, and the whole file
// rewritten with only what still counts (compacted) once it has grown to
// twice what it was after the last rewrite. Every failure throws
// std::system_error and leaves the file as the last write left it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "journal/journal_reader.h"
#include "journal/record.h"

namespace quorvel {

class JournalOutput {
 public:
  // Creates the file at `path`, readable by its owner only (it must not
  // exist), and makes its folder entry durable.
  explicit JournalOutput(std::string path);
  JournalOutput(JournalOutput&& other) noexcept;
  JournalOutput& operator=(JournalOutput&& other) noexcept;
  JournalOutput(const JournalOutput&) = delete;
  JournalOutput& operator=(const JournalOutput&) = delete;
  ~JournalOutput();

  void Write(RecordKind kind, std::span<const unsigned char> payload);
  // Makes what was written durable (fdatasync).
  void Sync();
  // Rewrites the file with what its records still reach once it has grown
  // to twice its size after the last rewrite (and past a floor). A file
  // that cannot be read to its end is left as it is.
  void CompactIfWorthIt();
  // Rewrites the file with the steps of another journal, `left`, and a step
  // from its document to the blank start `blank` (a Restart payload) before
  // this file's own steps, of which this file's own document must be that
  // blank start. Of the steps put before, `kept` stay: the oldest others go
  // as a history that had no room for them dropped them.
  void PutBefore(const JournalContents& left, std::size_t kept, std::span<const unsigned char> blank);

  const std::string& Path() const { return path_; }
  std::uint64_t Size() const { return size_; }

 private:
  struct Fresh {};
  JournalOutput(std::string path, Fresh);
  // Writes a new file with `write` and puts it in this one's place.
  void Rewrite(const std::function<void(JournalOutput&)>& write);
  void Close();

  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t compactAt_ = 0;
};

// Writes the document and the first `upto` steps of `contents`, each with
// its names and, when `keepClean`, the position last opened or saved; then
// undoes back to the steps' own position when it lies within them.
void WriteContents(JournalOutput& out, const JournalContents& contents, std::size_t upto,
                   bool keepClean);
// The same without the document: the steps go on from the one before them.
void WriteSteps(JournalOutput& out, const JournalContents& contents, std::size_t upto,
                bool keepClean);

// Makes the folder entries of the files in `path`'s folder durable.
void SyncFolderOf(const std::string& path);

}  // namespace quorvel
