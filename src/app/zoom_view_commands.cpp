#include "app/tform1.h"
#include "edit/window_cells.h"

namespace quorvel {

int TForm1::Colnom(int x, int y) const { return State.IndexOf(Image3.Picture.GetPixel(x, y)); }

void TForm1::Hyoji() {
  // Every cell looks its pixel up as Colnom does: through State's lookup.
  const std::optional<OnionSkin> onion = Onion();
  DrawWindow({Image1.Picture, Image8.Picture, Image3.Picture, Image6.Picture, State.OrgX,
              State.OrgY, onion ? &*onion : nullptr},
             State.ColLookup);
  Image7.Left = Image3.Left + State.OrgX;
  Image7.Top = Image3.Top + State.OrgY;
  Image8.Repaint();
  Image1.Repaint();
}

}  // namespace quorvel
