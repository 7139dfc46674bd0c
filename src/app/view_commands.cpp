#include "app/tform1.h"
#include "edit/tile_preview.h"

namespace quorvel {

// The check mark says whether the window shows; the window system shows or
// hides it after this event.
void TForm1::Tilepreview1Click(MenuItem&) {
  const bool show = !Tilepreview1.Checked();
  Tilepreview1.SetChecked(show);
  TileWindow1.Visible = show;
}

void TForm1::TileWindow1Update() {
  TileWindow1.Zoom = TilePreviewZoom(State.EditSize);
  CopyTileBlock(Image3.Picture, State.OrgX, State.OrgY, State.EditSize, TileWindow1.Picture);
}

void TForm1::TileWindow1Close() { Tilepreview1.SetChecked(false); }

}  // namespace quorvel
