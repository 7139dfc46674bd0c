#include <memory>
#include <optional>

#include "app/tform1.h"

namespace quorvel {

namespace {

// After an undo or a redo: the names and the palette the step brought back,
// and the views redrawn at the window where it stands.
void ShowDocument(TForm1& form, const std::optional<DocumentNames>& names) {
  if (names) {
    form.SaveDialog1.FileName = names->saveName;
    form.Caption = names->title;
  }
  if (form.State.ColTable != SampleColTable(form.Image6.Picture)) form.ShowPalette();
  form.Image3.Repaint();
  form.Hyoji();
}

}  // namespace

DocumentNames TForm1::Names() const { return {SaveDialog1.FileName, Caption}; }

void TForm1::KeepJournal(Journal* journal) {
  journal_ = journal;
  DocumentHistory.Observe(journal);
  ShowUndoState();
}

void TForm1::ShowUndoState() {
  Undo1.Enabled = DocumentHistory.CanUndo() || (journal_ != nullptr &&
                                                 DocumentHistory.ReachesStart() &&
                                                 journal_->NewestWaiting());
  Redo1.Enabled = DocumentHistory.CanRedo();
  Recover1.Enabled = journal_ != nullptr && journal_->LeftWorkWaiting();
}

// The newest work an editor left lies before the first step, as long as
// undo can reach the start: the history gets it when undo first gets there.
bool TForm1::RecoverJournal() {
  if (journal_ == nullptr || !DocumentHistory.ReachesStart() || !journal_->NewestWaiting()) {
    return false;
  }
  if (std::unique_ptr<Recovery> recovery = journal_->TakeNewest()) {
    journal_->EndAtStart(*recovery);
    DocumentHistory.Prepend(recovery->history);
    journal_->Adopted();
    // The strip is no part of the history: it comes back as it last stood.
    if (recovery->strip) ShowStrip(*recovery->strip);
  }
  ShowUndoState();
  return DocumentHistory.CanUndo();
}

void TForm1::Undo1Click(MenuItem&) {
  if (!DocumentHistory.CanUndo() && !RecoverJournal()) return;
  ShowDocument(*this, DocumentHistory.Undo(Names()));
}

void TForm1::Redo1Click(MenuItem&) {
  if (!DocumentHistory.CanRedo()) return;
  ShowDocument(*this, DocumentHistory.Redo(Names()));
}

}  // namespace quorvel
