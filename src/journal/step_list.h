#pragma once

// The reader's picture of a history's shape as records replay it. Plain
// data, one thread at a time.

#include <cstddef>
#include <deque>
#include <optional>

namespace quorvel {

// The shape of a history as a journal's records replay it: steps, how many
// of them are done (the rest can be redone), and the position that matches
// the file last opened or saved. Each record kind is one method; a record
// that makes no sense where it stands (an undo with nothing done) changes
// nothing. `Item` is what the reader keeps of each step.
template <typename Item>
class StepList {
 public:
  void Clear() {
    items_.clear();
    done_ = 0;
    clean_.reset();
  }
  void Add(Item item) {
    items_.resize(done_, Item{});
    if (clean_ && *clean_ > done_) clean_.reset();
    items_.push_back(std::move(item));
    ++done_;
  }
  void Undo() {
    if (done_ > 0) --done_;
  }
  void Redo() {
    if (done_ < items_.size()) ++done_;
  }
  // The oldest step, which the caller folds into where the steps begin.
  std::optional<Item> DropOldest() {
    if (done_ == 0) return std::nullopt;
    Item item = std::move(items_.front());
    items_.pop_front();
    --done_;
    if (clean_) clean_ = *clean_ == 0 ? std::nullopt : std::optional<std::size_t>(*clean_ - 1);
    return item;
  }
  void DropNewest() {
    if (items_.size() <= done_) return;
    items_.pop_back();
    if (clean_ && *clean_ > items_.size()) clean_.reset();
  }
  void MarkClean() { clean_ = done_; }
  // `count` done steps older than every other.
  void Prepend(std::size_t count) {
    items_.insert(items_.begin(), count, Item{});
    done_ += count;
    if (clean_) *clean_ += count;
  }

  const std::deque<Item>& Items() const { return items_; }
  std::deque<Item>& Items() { return items_; }
  std::size_t Done() const { return done_; }
  std::optional<std::size_t> Clean() const { return clean_; }
  bool IsClean() const { return clean_ == done_; }

 private:
  std::deque<Item> items_;
  std::size_t done_ = 0;
  std::optional<std::size_t> clean_;
};

}  // namespace quorvel
