#include "history/history.h"

#include <utility>

#include "core/free_memory.h"

namespace quorvel {

namespace {

// Less than this freed at once stays with the allocator: steps dropped one by
// one within the limit make room for the next ones.
constexpr std::size_t kGiveBackBytes = std::size_t{4} << 20;

// Marks the history's own writes to the sheet for as long as it lives.
class Applying {
 public:
  explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
  ~Applying() { flag_ = false; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

 private:
  bool& flag_;
};

}  // namespace

History::History(std::size_t limit)
    : limit_(limit),
      steps_(CountedAllocator<Step>(&bytes_)),
      saved_(CountedAllocator<std::uint64_t>(&bytes_)) {}

History::~History() {
  if (sheet_ != nullptr && sheet_->Watcher() == this) sheet_->Watch(nullptr);
}

void History::Watch(Surface& sheet) {
  if (sheet_ != nullptr && sheet_->Watcher() == this) sheet_->Watch(nullptr);
  const std::size_t before = bytes_;
  open_.reset();
  steps_.clear();
  GiveBackSince(before);
  done_ = 0;
  depth_ = 0;
  openChanged_ = false;
  lost_ = false;
  reachesStart_ = true;
  cleanAtEnd_ = false;
  sheet_ = &sheet;
  sheet.Watch(this);
  if (observer_ != nullptr) observer_->Restarted(sheet, palette_);
  SetClean();
  Notify();
}

void History::Begin(const DocumentNames& names) {
  if (depth_++ > 0) return;
  Commit(nullptr);
  Recording().SetNamesBefore(names);
  if (palette_ != nullptr) paletteAtBegin_ = *palette_;
}

void History::End(const DocumentNames& names) {
  if (depth_ == 0 || --depth_ > 0) return;
  Commit(&names);
  if (std::exchange(cleanAtEnd_, false)) SetClean();
}

void History::BeginDocument() {
  if (depth_ > 0) Recording().BeginDocument();
}

void History::Close() {
  if (depth_ == 0) Commit(nullptr);
}

bool History::CanUndo() const { return done_ > 0 || (open_ && openChanged_ && !lost_); }

bool History::CanRedo() const { return steps_.size() > done_; }

void History::MarkClean() {
  if (depth_ > 0) {
    cleanAtEnd_ = true;
    return;
  }
  Commit(nullptr);
  SetClean();
}

void History::SetClean() {
  clean_ = done_;
  if (observer_ != nullptr) observer_->MarkedClean();
}

std::optional<DocumentNames> History::Undo(const DocumentNames& now) {
  if (depth_ > 0) return std::nullopt;
  Commit(nullptr);
  if (done_ == 0) return std::nullopt;
  --done_;
  std::optional<DocumentNames> names = steps_[done_].UndoNames(now);
  if (observer_ != nullptr) observer_->Undone();
  // A step that cannot be kept goes, and every step beyond it with it.
  const std::size_t before = bytes_;
  if (!Apply(done_, true)) DropNewer(done_);
  GiveBackSince(before);
  KeepWithinLimit();
  Notify();
  return names;
}

std::optional<DocumentNames> History::Redo(const DocumentNames& now) {
  if (depth_ > 0) return std::nullopt;
  Commit(nullptr);
  if (done_ == steps_.size()) return std::nullopt;
  std::optional<DocumentNames> names = steps_[done_].RedoNames(now);
  if (observer_ != nullptr) observer_->Redone();
  const std::size_t before = bytes_;
  const bool kept = Apply(done_++, false);
  // A step that cannot be kept goes, and so does every step before it: the
  // documents they lead back to can no longer be reached. The steps beyond
  // it still go on from the sheet it left.
  if (!kept) DropOldest(done_);
  GiveBackSince(before);
  KeepWithinLimit();
  Notify();
  return names;
}

void History::SetLimit(std::size_t limit) {
  limit_ = limit;
  KeepWithinLimit();
  Notify();
}

void History::BeforeTilesChange(const Surface& surface, int tileX0, int tileY0, int tileX1,
                                int tileY1) {
  if (applying_ || &surface != sheet_) return;
  Step& step = Recording();
  if (lost_ || step.HoldsWhole()) return;
  const auto columns = static_cast<std::size_t>(surface.TileColumns());
  bool saved = false;
  for (int ty = tileY0; ty < tileY1; ++ty) {
    for (int tx = tileX0; tx < tileX1; ++tx) {
      std::uint64_t& mark =
          saved_[static_cast<std::size_t>(ty) * columns + static_cast<std::size_t>(tx)];
      if (mark == serial_) continue;
      mark = serial_;
      step.SaveTile(surface, tx, ty);
      saved = true;
    }
  }
  if (!saved) return;
  FirstChange();
  KeepWithinLimit();
}

void History::BeforeReplace(const Surface& surface) {
  if (applying_ || &surface != sheet_) return;
  Step& step = Recording();
  if (lost_ || step.HoldsWhole()) return;
  FirstChange();
  // Checked before the copy is made: a sheet too big to keep is never copied.
  if (Step::WholeBytes(surface) > limit_) {
    Lose();
    return;
  }
  step.SaveWhole(surface);
  KeepWithinLimit();
}

Step& History::Recording() {
  if (!open_) {
    open_.emplace(&bytes_);
    ++serial_;
    const std::size_t tiles = sheet_ == nullptr ? 0
                                                : static_cast<std::size_t>(sheet_->TileColumns()) *
                                                      static_cast<std::size_t>(sheet_->TileRows());
    if (saved_.size() != tiles) saved_.assign(tiles, 0);
  }
  return *open_;
}

void History::FirstChange() {
  if (openChanged_) return;
  openChanged_ = true;
  Notify();
}

// Steps that could have been redone stay until a step that changed something
// takes their place: a command that changes nothing keeps them.
void History::Commit(const DocumentNames* names) {
  if (!open_) return;
  Step step = std::move(*open_);
  open_.reset();
  const bool changed = openChanged_;
  openChanged_ = false;
  if (lost_) {
    lost_ = false;
    if (observer_ != nullptr) observer_->Restarted(*sheet_, palette_);
    return;
  }
  bool keep = changed && step.Finish(*sheet_);
  if (names != nullptr && step.SetNamesAfter(*names)) keep = true;
  // Only a step made between Begin and End (names given) knows the palette
  // it began with.
  if (names != nullptr && palette_ != nullptr && *palette_ != paletteAtBegin_) {
    step.SetPalettes(paletteAtBegin_, *palette_);
    keep = true;
  }
  if (keep) {
    DropSteps(done_, steps_.size());
    if (clean_ > done_) clean_.reset();
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    if (observer_ != nullptr) observer_->Committed(*sheet_, steps_.back());
    KeepWithinLimit();
  }
  if (keep || changed) Notify();
}

// A step that replaced the whole sheet keeps the other sheet for the way
// back, unless that sheet alone is more than the limit: then the step only
// puts its own sheet back, keeps nothing, and must go. False in that case.
bool History::Apply(std::size_t index, bool undo) {
  const Applying applying(applying_);
  Step& step = steps_[index];
  if (palette_ != nullptr && step.ChangesPalette()) {
    *palette_ = undo ? step.PaletteBefore() : step.PaletteAfter();
  }
  if (!step.HoldsWhole() || Step::WholeBytes(*sheet_) <= limit_) {
    step.Swap(*sheet_);
    return true;
  }
  step.PutBack(*sheet_);
  return false;
}

// The oldest steps go first, then those furthest from being redone; the open
// step last, which takes the whole history with it.
void History::KeepWithinLimit() {
  const std::size_t before = bytes_;
  while (bytes_ > limit_ && done_ > 0) DropOldest(1);
  while (bytes_ > limit_ && steps_.size() > done_) DropNewer(steps_.size() - 1);
  if (bytes_ > limit_ && open_ && openChanged_ && !lost_) Lose();
  GiveBackSince(before);
}

// The oldest `count` steps go, oldest first; they must be done.
void History::DropOldest(std::size_t count) {
  for (; count > 0; --count) {
    steps_.pop_front();
    --done_;
    reachesStart_ = false;
    if (clean_) clean_ = *clean_ == 0 ? std::nullopt : std::optional<std::size_t>(*clean_ - 1);
    if (observer_ != nullptr) observer_->DroppedOldest();
  }
}

// Steps from `index` on go, newest first.
void History::DropNewer(std::size_t index) {
  while (steps_.size() > index) {
    steps_.pop_back();
    if (clean_ > steps_.size()) clean_.reset();
    if (observer_ != nullptr) observer_->DroppedNewest();
  }
}

void History::Prepend(History& older) {
  if (depth_ > 0) return;
  Commit(nullptr);
  older.Commit(nullptr);
  for (std::size_t i = older.done_; i-- > 0;) {
    steps_.emplace_front(std::move(older.steps_[i]), &bytes_);
  }
  const std::size_t prepended = older.done_;
  done_ += prepended;
  older.steps_.clear();
  older.done_ = 0;
  clean_.reset();
  reachesStart_ = false;
  if (observer_ != nullptr) observer_->Prepended(prepended);
  KeepWithinLimit();
  Notify();
}

void History::Lose() {
  const std::size_t before = bytes_;
  open_.emplace(&bytes_);
  steps_.clear();
  GiveBackSince(before);
  done_ = 0;
  lost_ = true;
  clean_.reset();
  reachesStart_ = false;
  Notify();
}

void History::DropSteps(std::size_t first, std::size_t last) {
  const std::size_t before = bytes_;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(first),
               steps_.begin() + static_cast<std::ptrdiff_t>(last));
  GiveBackSince(before);
}

void History::GiveBackSince(std::size_t bytesBefore) const {
  if (bytesBefore >= bytes_ + kGiveBackBytes) GiveBackFreeMemory();
}

void History::Notify() {
  if (OnChange) OnChange();
}

}  // namespace quorvel
