/*
 * Runs a thread that owns the JournalOutput and works through a queue of jobs that Write, Run and
 * Flush add under one mutex. Post blocks while the queued payload bytes exceed the limit. The
 * worker takes jobs one at a time with the lock released, subtracts their bytes, wakes waiting
 * posters, and marks the file unsynced until a flush job or the timed sync clears the mark. Flush
 * queues a numbered sync job and waits until the worker has passed that number or the failure has
 * been told. Fail is the one way to the stopped state: it empties the queue, releases waiters and
 * calls `stopped_` once, outside the lock.
 */
#include "journal/journal_writer.h"

#include <exception>
#include <utility>

namespace quorvel {

JournalWriter::JournalWriter(std::string path, std::size_t queueLimit, Stopped stopped)
    : path_(std::move(path)),
      queueLimit_(queueLimit),
      stopped_(std::move(stopped)),
      thread_([this] { Work(); }) {}

JournalWriter::~JournalWriter() { Finish(true); }

void JournalWriter::Finish(bool sync) {
  // Once joined, later calls (such as the destructor's after Finish) do nothing.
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
  Post(Job{kind, std::move(payload), nullptr, 0});
}

void JournalWriter::Run(Task task) { Post(Job{RecordKind::Step, {}, std::move(task), 0}); }

void JournalWriter::Post(Job job) {
  {
    std::unique_lock lock(mutex_);
    // A job is refused room only while pending already exceeds the limit, so one large payload can
    // go past it: with limit 100, pending 90 and a 500-byte payload, pending becomes 590.
    while (!failed_ && pending_ > queueLimit_) {
      ++waitingWrites_;
      room_.wait(lock);
      --waitingWrites_;
    }
    // After a failure, jobs are dropped without a word.
    if (failed_) return;
    pending_ += job.payload.size();
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

// Returns once the failure, if any, has been told: whoever flushed can then
// count on `stopped_` having heard of it.
bool JournalWriter::Flush() {
  std::unique_lock lock(mutex_);
  // Jobs run in order, so flushDone_ at or past this ticket means this flush and all earlier ones
  // are served.
  const std::uint64_t ticket = ++flushAsked_;
  if (!failed_) {
    jobs_.push_back(Job{RecordKind::Step, {}, nullptr, ticket});
    wake_.notify_one();
  }
  // After a failure the wait lasts until told_, which Fail sets only after `stopped_` returns.
  flushed_.wait(lock, [&] { return told_ || (!failed_ && flushDone_ >= ticket); });
  return !failed_;
}

void JournalWriter::Stop(const JournalFailure& failure) {
  std::unique_lock lock(mutex_);
  Fail(failure, lock);
}

bool JournalWriter::HasStopped() const {
  const std::lock_guard lock(mutex_);
  return failed_;
}

std::size_t JournalWriter::PendingBytes() const {
  const std::lock_guard lock(mutex_);
  return pending_;
}

int JournalWriter::WaitingWrites() const {
  const std::lock_guard lock(mutex_);
  return waitingWrites_;
}

void JournalWriter::Fail(const JournalFailure& failure, std::unique_lock<std::mutex>& lock) {
  if (failed_) return;
  failed_ = true;
  jobs_.clear();
  pending_ = 0;
  // Clearing unsynced_ keeps the worker from trying to sync after a failure.
  unsynced_ = false;
  room_.notify_all();
  // The callback runs unlocked, so it can call the writer's locking methods without deadlocking on
  // mutex_.
  lock.unlock();
  if (stopped_) stopped_(failure);
  lock.lock();
  told_ = true;
  flushed_.notify_all();
}

bool JournalWriter::SyncDue(std::chrono::steady_clock::time_point now) const {
  // A sync is due when something was written since the last one and either the interval has passed
  // or the writer is stopping with a final sync asked.
  return unsynced_ && ((stopping_ && syncAtEnd_) || now - lastSync_ >= kSyncInterval);
}

void JournalWriter::Work() {
  std::unique_lock lock(mutex_);
  {
    lock.unlock();
    std::optional<JournalFailure> failure;
    try {
      // The file is made outside the lock; a failure here goes through Fail, and no job runs
      // afterwards.
      output_.emplace(path_);
    } catch (...) {
      failure = FailureOf(std::current_exception());
    }
    lock.lock();
    if (failure) Fail(*failure, lock);
  }
  while (true) {
    const auto ready = [&] {
      return !jobs_.empty() || stopping_ || SyncDue(std::chrono::steady_clock::now());
    };
    if (unsynced_) {
      // While unsynced, the worker also wakes at the interval's end to sync with no new job.
      wake_.wait_until(lock, lastSync_ + kSyncInterval, ready);
    } else {
      wake_.wait(lock, ready);
    }
    std::optional<JournalFailure> failure;
    while (!jobs_.empty() && !failed_) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      try {
        // Do runs unlocked, so posters can queue meanwhile.
        Do(job);
      } catch (...) {
        failure = FailureOf(std::current_exception());
      }
      lock.lock();
      // The failing job's bytes are not subtracted; Fail sets pending_ to zero.
      if (failure) break;
      pending_ -= job.payload.size();
      room_.notify_all();
      if (job.flush != 0) {
        // A flush job has already synced in Do.
        unsynced_ = false;
        lastSync_ = std::chrono::steady_clock::now();
        flushDone_ = job.flush;
        flushed_.notify_all();
      } else {
        unsynced_ = true;
      }
    }
    if (!failure && !failed_ && SyncDue(std::chrono::steady_clock::now())) {
      lock.unlock();
      try {
        output_->Sync();
      } catch (...) {
        failure = FailureOf(std::current_exception());
      }
      lock.lock();
      // unsynced_ is cleared even when the sync threw; Fail follows.
      unsynced_ = false;
      lastSync_ = std::chrono::steady_clock::now();
    }
    if (failure) Fail(*failure, lock);
    // When stopping with a final sync asked and data unsynced, SyncDue was true just above, so the
    // sync has already run in this pass.
    if (stopping_ && jobs_.empty() && (!unsynced_ || failed_ || !syncAtEnd_)) return;
  }
}

void JournalWriter::Do(Job& job) {
  if (job.task) {
    job.task(*output_);
  } else if (job.flush != 0) {
    output_->Sync();
  } else {
    output_->Write(job.kind, job.payload);
    // Compaction is checked after every plain record, not after tasks.
    output_->CompactIfWorthIt();
  }
}

}  // namespace quorvel
