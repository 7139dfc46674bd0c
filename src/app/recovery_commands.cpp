// The work editors left unsaved: listed, restored, discarded.

#include <utility>
#include <vector>

#include "app/tform1.h"

namespace quorvel {

namespace {

const std::string kNothingLeft = "There is no unsaved work to recover.";
const std::string kDiscardForGood = "Discard this unsaved work? It cannot be brought back.";

// One row per piece of left work, in the same order, so choice.row indexes work directly.
std::vector<RecoveryRow> RowsOf(const std::vector<LeftWork>& work) {
  std::vector<RecoveryRow> rows;
  for (const LeftWork& piece : work) {
    const LeftWorkText text = Describe(piece);
    rows.push_back({text.changed, text.name, text.steps, piece.picture});
  }
  return rows;
}

}  // namespace

void TForm1::Recover1Click(MenuItem&) {
  if (journal_ == nullptr) return;
  // After a discard, the list is read again and the dialog shown again. The flag stops the
  // "nothing left" message from appearing when the last piece has just been discarded.
  for (bool discarded = false;; discarded = true) {
    const std::vector<LeftWork> work = journal_->LeftWorkList();
    // Runs on every round, so Recover1 greys out as soon as the list is empty.
    ShowUndoState();
    if (work.empty()) {
      if (!discarded) Svc.ShowMessage(kNothingLeft, kAppCaption, MessageButtons::Ok, MessageIcon::None);
      return;
    }
    const RecoveryChoice choice = Svc.ExecuteRecoveryDialog(RowsOf(work));
    // A row number past the end of the list is handled the same way as Close.
    if (choice.action == RecoveryChoice::Action::Close || choice.row >= work.size()) return;
    const std::string& path = work[choice.row].path;
    if (choice.action == RecoveryChoice::Action::Restore) {
      RestoreLeftWork(journal_->Take(path));
      return;
    }
    if (Svc.ShowMessage(kDiscardForGood, kAppCaption, MessageButtons::YesNo, MessageIcon::None) ==
        MessageResult::Yes) {
      journal_->Discard(path);
    }
  }
}

void TForm1::RecoverNewest() {
  // With no journal, the same message is shown as when nothing is left.
  std::unique_ptr<Recovery> newest = journal_ != nullptr ? journal_->TakeNewest() : nullptr;
  if (!newest) {
    Svc.ShowMessage(kNothingLeft, kAppCaption, MessageButtons::Ok, MessageIcon::None);
    return;
  }
  RestoreLeftWork(std::move(newest));
}

// The document becomes the one left, in one step as an Open is; the left
// work's own steps go before every step when undo can still reach the start,
// as Ctrl+Z's takeover puts them.
void TForm1::RestoreLeftWork(std::unique_ptr<Recovery> recovery) {
  // A null recovery changes nothing; it only refreshes the menu state.
  if (!recovery) {
    ShowUndoState();
    return;
  }
  // The fields are copied out before the journal and the history are handed the recovery.
  Surface left = recovery->sheet;
  const DocumentNames names = recovery->names;
  const std::optional<ColourTable> palette = recovery->palette;
  const std::optional<StripState> strip = recovery->strip;
  // When undo cannot reach the start, the left work's own steps are not kept; only its final
  // picture, names, palette and strip are restored.
  if (DocumentHistory.ReachesStart()) {
    journal_->EndAtStart(*recovery);
    DocumentHistory.Prepend(recovery->history);
  }
  {
    // Everything inside these braces becomes one undo step, like an Open. The step ends before
    // Adopted and before the strip is restored.
    const DocumentStep step(*this);
    DocumentHistory.BeginDocument();
    Image3.Picture = std::move(left);
    Image3.Repaint();
    SaveDialog1.FileName = names.saveName;
    Caption = names.title;
    // The window goes back to the top-left corner of the restored sheet.
    State.OrgX = 0;
    State.OrgY = 0;
    // The palette is set, and the views repainted, only when one was left and it differs from the
    // current one.
    if (palette && *palette != State.ColTable) {
      State.ColTable = *palette;
      ShowPalette();
    }
    Hyoji();
  }
  journal_->Adopted();
  // Restored outside the step, because the strip is not part of the document.
  if (strip) ShowStrip(*strip);
  ShowUndoState();
}

}  // namespace quorvel
