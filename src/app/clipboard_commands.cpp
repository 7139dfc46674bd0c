#include "app/tform1.h"
#include "io/import.h"
#include "io/picture_file.h"

namespace quorvel {

namespace {

// The common end of both pastes: the import buffer goes into the sheet at
// the window origin as it stands now.
void ShowTooBig(TForm1& form) {
  form.Svc.ShowMessage("Too big image.", "error", MessageButtons::Ok, MessageIcon::None);
}

void PasteImportBuffer(TForm1& form) {
  if (ImportTooBig(form.Image9.Picture)) {
    ShowTooBig(form);
    return;
  }
  WriteReducedToPalette(form.Image9.Picture, form.State, form.Image6.Picture, form.Image3.Picture,
                        form.State.OrgX, form.State.OrgY);
  form.Image3.Repaint();
  form.Hyoji();
}

}  // namespace

int TForm1::Colnom2(int x, int y) const { return State.IndexOf(Image9.Picture.GetPixel(x, y)); }

void TForm1::Copy1Click(MenuItem&) { Svc.SetClipboardPicture(Image3.Picture); }

void TForm1::Paste1Click(MenuItem&) {
  const DocumentStep step(*this);
  if (!Svc.ClipboardHasPicture()) return;
  Image9.Picture = Svc.ClipboardPicture();
  PasteImportBuffer(*this);
}

void TForm1::Paste2Click(MenuItem&) {
  const DocumentStep step(*this);
  OpenDialog1.FileName = kNoFileName;
  if (!OpenDialog1.Execute()) return;
  // A picture the header shows too big is refused before its pixels are read.
  std::optional<Surface> picture = LoadPictureFileWithin(OpenDialog1.FileName, kMaxImportSide);
  if (!picture) {
    ShowTooBig(*this);
    return;
  }
  Image9.Picture = std::move(*picture);
  PasteImportBuffer(*this);
}

}  // namespace quorvel
