#include "edit/window_cells.h"

#include "edit/cell_picture.h"

namespace quorvel {

void SetCell(const WindowViews& views, int col, int row, ButtonColour colour) {
  constexpr int kCell = palette::kCell;
  const Point from = CellPicture(colour.index, col, row);
  views.zoom.CopyRect(kCell * col, kCell * row, kCell, kCell, views.palette, from.x, from.y);
  const Color sample = views.palette.GetPixel(colour.swatchX + 1, colour.swatchY + 1);
  views.preview.SetPixel(col, row, sample);
  views.sheet.SetPixel(views.orgX + col, views.orgY + row, sample);
}

}  // namespace quorvel
