#include "app/tform1.h"
#include "edit/zoom_cells.h"

namespace quorvel {

namespace {

constexpr int kWindow = 32;  // the window is always 32 x 32 sheet pixels

}  // namespace

int TForm1::Colnom(int x, int y) const { return State.IndexOf(Image3.Picture.GetPixel(x, y)); }

void TForm1::Hyoji() {
  // Every cell looks its pixel up as Colnom does: through State's lookup.
  DrawZoomCells(
      {Image1.Picture, Image6.Picture, Image3.Picture, State.ColLookup, State.OrgX, State.OrgY});
  Image7.Left = Image3.Left + State.OrgX;
  Image7.Top = Image3.Top + State.OrgY;
  Image8.Picture.CopyRect(0, 0, kWindow, kWindow, Image3.Picture, State.OrgX, State.OrgY);
  Image8.Repaint();
  Image1.Repaint();
}

}  // namespace quorvel
