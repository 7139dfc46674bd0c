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

void TForm1::Onionskin1Click(MenuItem&) {
  Onionskin1.SetChecked(!Onionskin1.Checked());
  Hyoji();
}

void TForm1::Onionabove1Click(MenuItem&) {
  Onionabove1.SetChecked(!Onionabove1.Checked());
  Hyoji();
}

std::optional<OnionSkin> TForm1::Onion() const {
  if (!Onionskin1.Checked()) return std::nullopt;
  return OnionSkinFor(Image3.Picture, State.ColLookup, State.OrgX, State.OrgY,
                      Onionabove1.Checked() ? OnionFrom::Above : OnionFrom::Left);
}

}  // namespace quorvel
