/*
 * Keeps the zoom view, preview and sheet in step for the window. SetCell updates one cell in all
 * three. DrawWindow redraws every zoom cell from the sheet, overlays the onion skin when one is
 * set, then copies the window into the preview.
 */
#include "edit/window_cells.h"

#include "edit/cell_picture.h"
#include "edit/zoom_cells.h"

namespace quorvel {

void SetCell(const WindowViews& views, int col, int row, ButtonColour colour) {
  constexpr int kCell = palette::kCell;
  const Point from = CellPicture(colour.index, col, row);
  views.zoom.CopyRect(kCell * col, kCell * row, kCell, kCell, views.palette, from.x, from.y);
  if (colour.index == 0 && views.onion != nullptr) DrawOnionCell(views.zoom, *views.onion, col, row);
  const Color sample = views.palette.GetPixel(colour.swatchX + 1, colour.swatchY + 1);
  views.preview.SetPixel(col, row, sample);
  views.sheet.SetPixel(views.orgX + col, views.orgY + row, sample);
}

void DrawWindow(const WindowViews& views, const ColourLookup& lookup) {
  DrawZoomCells({views.zoom, views.palette, views.sheet, lookup, views.orgX, views.orgY});
  // This comes after DrawZoomCells, which would otherwise paint over the onion squares.
  if (views.onion != nullptr) {
    DrawOnionCells(views.zoom, *views.onion, views.sheet, lookup, views.orgX, views.orgY);
  }
  views.preview.CopyRect(0, 0, kWindowSize, kWindowSize, views.sheet, views.orgX, views.orgY);
}

}  // namespace quorvel
