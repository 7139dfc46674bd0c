#include "app/tform1.h"
#include "io/document_name.h"
#include "io/companion_program.h"
#include "io/picture_file.h"

namespace quorvel {

void TForm1::New1Click(MenuItem&) {
  if (Svc.ShowMessage("New?", kAppCaption, MessageButtons::YesNo, MessageIcon::None) !=
          MessageResult::Yes ||
      !MayThrowAwayWork()) {
    return;
  }
  const DocumentStep step(*this);
  DocumentHistory.BeginDocument();
  Shoki();
}

void TForm1::Open1Click(MenuItem&) {
  OpenDialog1.FileName = kNoFileName;
  if (!OpenDialog1.Execute()) return;
  OpenFile(OpenDialog1.FileName);
}

void TForm1::OpenFile(const std::string& path) {
  const DocumentStep step(*this);
  DocumentHistory.BeginDocument();
  // Loaded aside first: a file that fails to load leaves the document as it was.
  Image3.Picture = LoadPictureFile(path);
  Image3.Repaint();
  Caption = DocumentCaption(path);
  SaveDialog1.FileName = path;
  State.OrgX = 0;
  State.OrgY = 0;
  Hyoji();
  DocumentHistory.MarkClean();
}

void TForm1::Save1Click(MenuItem& sender) {
  if (!NamesAFile(SaveDialog1.FileName)) {
    Saveas1Click(sender);
    return;
  }
  SavePictureFile(Image3.Picture, SaveDialog1.FileName);
  DocumentSaved();
}

void TForm1::Saveas1Click(MenuItem&) {
  // A confirmed dialog has already made the chosen path the save name, so a
  // failed write leaves Save aimed at it.
  if (!SaveDialog1.Execute()) return;
  SavePictureFile(Image3.Picture, SaveDialog1.FileName);
  Caption = DocumentCaption(SaveDialog1.FileName);
  DocumentSaved();
}

void TForm1::DocumentSaved() {
  if (journal_ != nullptr) journal_->Renamed(Names());
  DocumentHistory.MarkClean();
}

void TForm1::Object1Click(MenuItem&) { Svc.StartProgram(InspectorPath(Svc.ExecutablePath())); }

void TForm1::Quit1Click(MenuItem&) {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (canClose) Close();
}

}  // namespace quorvel
