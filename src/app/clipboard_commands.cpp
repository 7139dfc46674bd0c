#include "app/tform1.h"
#include "io/import.h"
#include "io/picture_file.h"

namespace quorvel {

namespace {

void ShowTooBig(TForm1& form) {
  form.Svc.ShowMessage("Too big image.", "error", MessageButtons::Ok, MessageIcon::None);
}

// The common end of both pastes: a picture, nullopt when its header already
// showed it too big, goes through the import buffer into the sheet at the
// window origin as it stands now. One too big is dropped, not kept.
void PasteImportBuffer(TForm1& form, std::optional<Surface> picture) {
  if (!picture || ImportTooBig(*picture)) {
    ShowTooBig(form);
    return;
  }
  form.Image9.Picture = std::move(*picture);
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
  PasteImportBuffer(*this, Svc.ClipboardPicture(kMaxImportSide));
}

void TForm1::Paste2Click(MenuItem&) {
  const DocumentStep step(*this);
  OpenDialog1.FileName = kNoFileName;
  if (!OpenDialog1.Execute()) return;
  // A picture the header shows too big is refused before its pixels are read.
  PasteImportBuffer(*this, LoadPictureFileWithin(OpenDialog1.FileName, kMaxImportSide));
}

}  // namespace quorvel
