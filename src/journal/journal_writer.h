#pragma once

// The thread that writes a journal, so that the editor never waits for the
// disk. Write and Run are called on the editor's thread; tasks run on the
// writer's, in the order they were given.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "journal/journal_output.h"
#include "journal/step_payload.h"

namespace quorvel {

// Writes a journal on a thread of its own, so that the editor never waits
// for the disk: records and tasks run in the order they were given, and
// what was written is made durable at most once a second, and within a
// second. The first failure is told to `warn` once; nothing is written
// after it.
class JournalWriter {
 public:
  using Task = std::function<void(JournalOutput&)>;
  static constexpr std::chrono::milliseconds kSyncInterval{1000};

  JournalWriter(JournalOutput output, std::function<void(const std::string&)> warn);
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

 private:
  struct Job {
    RecordKind kind = RecordKind::Step;
    Bytes payload;
    Task task;
  };
  void Post(Job job);
  void Work();
  void Do(Job& job);
  bool SyncDue(std::chrono::steady_clock::time_point now) const;

  JournalOutput output_;
  std::function<void(const std::string&)> warn_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool unsynced_ = false;
  bool stopping_ = false;
  bool syncAtEnd_ = true;
  bool failed_ = false;
  std::chrono::steady_clock::time_point lastSync_{};
  std::thread thread_;
};

}  // namespace quorvel
