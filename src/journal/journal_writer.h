#pragma once

// The thread that writes a journal, so that the editor seldom waits for the
// disk. Write, Run, Flush and Stop are called on the editor's thread; the
// file is made and written on the writer's, records and tasks in the order
// they were given, and what was written is made durable within a second.
// The first failure stops the journal: `stopped` hears of it once, on the
// thread that met it, and nothing is written after it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "journal/journal_failure.h"
#include "journal/journal_output.h"
#include "journal/step_payload.h"

namespace quorvel {

class JournalWriter {
 public:
  using Task = std::function<void(JournalOutput&)>;
  using Stopped = std::function<void(const JournalFailure&)>;
  static constexpr std::chrono::milliseconds kSyncInterval{1000};

  // Makes the journal at `path`. While the payloads given and not yet
  // written come to more than `queueLimit` bytes, Write waits: a disk that
  // stalls holds up the editor rather than all of its memory.
  JournalWriter(std::string path, std::size_t queueLimit, Stopped stopped);
  // Writes and syncs everything given so far.
  ~JournalWriter();
  // Writes everything given so far and ends the thread, syncing only when
  // asked: a journal about to be removed needs no flush.
  void Finish(bool sync);
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  void Write(RecordKind kind, Bytes payload);
  // Runs `task` on the writer's thread after everything given before it.
  void Run(Task task);
  // Waits until everything given so far is written and durable. False when
  // the journal has stopped.
  bool Flush();
  // Stops the journal as a failure of its own does.
  void Stop(const JournalFailure& failure);
  bool HasStopped() const;

  // Payload bytes given and not yet written, and calls of Write waiting
  // for them to go: what a stalled disk holds.
  std::size_t PendingBytes() const;
  int WaitingWrites() const;

 private:
  struct Job {
    RecordKind kind = RecordKind::Step;
    Bytes payload;
    Task task;
    std::uint64_t flush = 0;  // a Flush waiting for this point
  };
  void Post(Job job);
  void Work();
  void Do(Job& job);
  bool SyncDue(std::chrono::steady_clock::time_point now) const;
  // With `lock` held: stops the journal and, the first time, tells
  // `stopped_` (with the lock let go meanwhile).
  void Fail(const JournalFailure& failure, std::unique_lock<std::mutex>& lock);

  std::string path_;
  std::size_t queueLimit_;
  Stopped stopped_;
  std::optional<JournalOutput> output_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable room_;  // for Write waiting for the queue to shrink
  std::condition_variable flushed_;
  std::deque<Job> jobs_;
  std::size_t pending_ = 0;
  int waitingWrites_ = 0;
  std::uint64_t flushAsked_ = 0;
  std::uint64_t flushDone_ = 0;
  bool unsynced_ = false;
  bool stopping_ = false;
  bool syncAtEnd_ = true;
  bool failed_ = false;
  bool told_ = false;  // `stopped_` has heard of the failure
  std::chrono::steady_clock::time_point lastSync_{};
  std::thread thread_;
};

}  // namespace quorvel
