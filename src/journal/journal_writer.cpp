#include "journal/journal_writer.h"

#include <exception>
#include <utility>

namespace quorvel {

JournalWriter::JournalWriter(JournalOutput output, std::function<void(const std::string&)> warn)
    : output_(std::move(output)), warn_(std::move(warn)), thread_([this] { Work(); }) {}

JournalWriter::~JournalWriter() { Finish(true); }

void JournalWriter::Finish(bool sync) {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    syncAtEnd_ = sync;
  }
  wake_.notify_one();
  thread_.join();
}

void JournalWriter::Write(RecordKind kind, Bytes payload) {
  Post(Job{kind, std::move(payload), nullptr});
}

void JournalWriter::Run(Task task) { Post(Job{RecordKind::Step, {}, std::move(task)}); }

void JournalWriter::Post(Job job) {
  {
    const std::lock_guard lock(mutex_);
    if (failed_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool JournalWriter::SyncDue(std::chrono::steady_clock::time_point now) const {
  return unsynced_ &&
         ((stopping_ && syncAtEnd_) || now - lastSync_ >= kSyncInterval);
}

void JournalWriter::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    const auto ready = [&] {
      return !jobs_.empty() || stopping_ || SyncDue(std::chrono::steady_clock::now());
    };
    if (unsynced_) {
      wake_.wait_until(lock, lastSync_ + kSyncInterval, ready);
    } else {
      wake_.wait(lock, ready);
    }
    std::deque<Job> jobs;
    jobs.swap(jobs_);
    const bool sync = !jobs.empty() || SyncDue(std::chrono::steady_clock::now());
    lock.unlock();
    try {
      for (Job& job : jobs) Do(job);
      if (!jobs.empty()) output_.CompactIfWorthIt();
      lock.lock();
      unsynced_ = unsynced_ || !jobs.empty();
      if (sync && SyncDue(std::chrono::steady_clock::now())) {
        lock.unlock();
        output_.Sync();
        lock.lock();
        unsynced_ = false;
        lastSync_ = std::chrono::steady_clock::now();
      }
    } catch (const std::exception& e) {
      if (!lock.owns_lock()) lock.lock();
      if (!failed_ && warn_) warn_(e.what());
      failed_ = true;
      jobs_.clear();
      unsynced_ = false;
    }
    if (stopping_ && jobs_.empty() && (!unsynced_ || failed_ || !syncAtEnd_)) return;
  }
}

void JournalWriter::Do(Job& job) {
  if (failed_) return;
  if (job.task) {
    job.task(output_);
  } else {
    output_.Write(job.kind, job.payload);
  }
}

}  // namespace quorvel
