#include "app/tform1.h"
#include "edit/cell_picture.h"

namespace quorvel {

namespace {

constexpr int kWindow = 32;  // the window is always 32 x 32 sheet pixels
constexpr int kCell = palette::kCell;

}  // namespace

int TForm1::Colnom(int x, int y) const { return State.IndexOf(Image3.Picture.GetPixel(x, y)); }

void TForm1::Hyoji() {
  for (int row = 0; row < kWindow; ++row) {
    for (int col = 0; col < kWindow; ++col) {
      const Point from = CellPicture(Colnom(State.OrgX + col, State.OrgY + row), col, row);
      Image1.Picture.CopyRect(kCell * col, kCell * row, kCell, kCell, Image6.Picture, from.x,
                              from.y);
    }
  }
  Image7.Left = Image3.Left + State.OrgX;
  Image7.Top = Image3.Top + State.OrgY;
  Image8.Picture.CopyRect(0, 0, kWindow, kWindow, Image3.Picture, State.OrgX, State.OrgY);
  Image8.Repaint();
  Image1.Repaint();
}

}  // namespace quorvel
