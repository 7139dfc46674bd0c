#include <optional>

#include "app/tform1.h"

namespace quorvel {

namespace {

// After an undo or a redo: the names the step brought back, and the views
// redrawn at the window where it stands.
void ShowDocument(TForm1& form, const std::optional<DocumentNames>& names) {
  if (names) {
    form.SaveDialog1.FileName = names->saveName;
    form.Caption = names->title;
  }
  form.Image3.Repaint();
  form.Hyoji();
}

}  // namespace

DocumentNames TForm1::Names() const { return {SaveDialog1.FileName, Caption}; }

void TForm1::Undo1Click(MenuItem&) {
  if (!DocumentHistory.CanUndo()) return;
  ShowDocument(*this, DocumentHistory.Undo(Names()));
}

void TForm1::Redo1Click(MenuItem&) {
  if (!DocumentHistory.CanRedo()) return;
  ShowDocument(*this, DocumentHistory.Redo(Names()));
}

}  // namespace quorvel
