#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/surface.h"
#include "history/counted_allocator.h"
#include "history/document_names.h"
#include "history/history_observer.h"
#include "history/step.h"

namespace quorvel {

// The undo history of one document: it watches the sheet, keeps each tile
// as it was before its first change within a step (or the whole sheet when
// the sheet is replaced or resized), and on undo and redo swaps what it
// keeps with the sheet. Callers only say where steps begin and end.
//
// Its memory, every byte it allocates, is counted and held at or below the
// limit: the oldest steps go first, and a step that alone outgrows the limit
// clears the history, since the steps before it could no longer be reached.
class History final : public SurfaceWatcher {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;

  explicit History(std::size_t limit = kDefaultLimit);
  ~History() override;
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Follows `sheet` from now on, with an empty history.
  void Watch(Surface& sheet);
  // Follows the document's palette as well (nullptr: none). A step between
  // Begin and End that leaves it changed keeps it as it was before and after,
  // and its undo and redo put that back into `palette`; the caller shows it.
  void WatchPalette(ColourTable* palette) { palette_ = palette; }
  const ColourTable* Palette() const { return palette_; }

  // One command's step. Pairs nest: the outermost one makes the step, and
  // the names are compared between its Begin and its End.
  void Begin(const DocumentNames& names);
  void End(const DocumentNames& names);
  // Inside Begin and End: the step begins another document (Open, New). Its
  // undo brings back the names the document before it has now, and its redo
  // the names this one has now, whatever Save as did meanwhile; any other
  // step leaves the names as they are.
  void BeginDocument();
  // Changes outside Begin and End (a drag over many events) gather in one
  // step until Close, the next Begin, Undo or Redo.
  void Close();

  bool CanUndo() const;
  bool CanRedo() const;
  std::size_t StepsDone() const { return done_; }  // steps that undo can take back

  // The document is now the one in its file (an Open, a Save): it is clean
  // where it stands, or, inside Begin and End, where the step leaves it.
  // Watch starts clean; a step that replaces the steps the clean position
  // lies on, or the drop of that position, leaves no position clean.
  void MarkClean();
  bool IsClean() const { return clean_ == done_ && !(open_ && openChanged_); }
  // Whether undo still reaches the document Watch began with: no step was
  // dropped from the bottom and none put before it.
  // Each gives the names to show when the step keeps names; `now` are the
  // names shown now. Neither acts inside Begin and End.
  std::optional<DocumentNames> Undo(const DocumentNames& now);
  std::optional<DocumentNames> Redo(const DocumentNames& now);

  std::size_t Bytes() const { return bytes_; }  // every byte the history holds
  std::size_t Limit() const { return limit_; }
  void SetLimit(std::size_t limit);

  bool ReachesStart() const { return reachesStart_; }

  // Puts the steps `older` can undo before every step of this one, as the
  // oldest: `older` must have ended on the document this history began
  // with. `older`'s observer is not told, and `older` is left empty. No
  // position is clean after it: the steps hold work that no file has.
  void Prepend(History& older);

  // Told whenever CanUndo or CanRedo may have changed.
  std::function<void()> OnChange;
  // Told of every change to the steps; nullptr for none.
  void Observe(HistoryObserver* observer) { observer_ = observer; }

 private:
  void BeforeTilesChange(const Surface& surface, int tileX0, int tileY0, int tileX1,
                         int tileY1) override;
  void BeforeReplace(const Surface& surface) override;

  Step& Recording();
  void FirstChange();
  void Commit(const DocumentNames* names);
  // Undoes (or redoes) the step at `index`.
  bool Apply(std::size_t index, bool undo);
  void KeepWithinLimit();
  void DropOldest(std::size_t count);
  void DropNewer(std::size_t index);
  void Lose();
  // Erases steps_[first, last).
  void DropSteps(std::size_t first, std::size_t last);
  // After a drop: memory freed in bulk goes back to the system, as the
  // allocator would keep it for the process.
  void GiveBackSince(std::size_t bytesBefore) const;
  void SetClean();
  void Notify();

  // First: the containers below give their bytes back to it as they go.
  std::size_t bytes_ = 0;
  std::size_t limit_;
  Surface* sheet_ = nullptr;
  std::deque<Step, CountedAllocator<Step>> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
  std::optional<std::size_t> clean_;  // the value of done_ at which the document is its file's
  bool cleanAtEnd_ = false;  // MarkClean inside Begin and End: clean once the step is made
  bool reachesStart_ = true;
  std::optional<Step> open_;
  bool openChanged_ = false;
  bool lost_ = false;  // the open step outgrew the limit and keeps nothing
  int depth_ = 0;
  // For each tile of the sheet, the number of the step that last saved it.
  std::vector<std::uint64_t, CountedAllocator<std::uint64_t>> saved_;
  std::uint64_t serial_ = 0;
  bool applying_ = false;  // the history's own writes are not changes
  HistoryObserver* observer_ = nullptr;
  ColourTable* palette_ = nullptr;
  ColourTable paletteAtBegin_{};  // of the outermost Begin of the open step
};

}  // namespace quorvel
