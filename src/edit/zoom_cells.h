#pragma once

#include "core/palette.h"
#include "core/surface.h"

namespace quorvel {

// What Hyoji draws into the zoom view: each of the 32 x 32 cells of the window
// at (orgX, orgY) of the sheet becomes the 8 x 8 cell picture of its pixel's
// palette index (edit/cell_picture.h), taken from the palette picture.
struct ZoomCells {
  Surface& zoom;
  const Surface& palettePicture;
  const Surface& sheet;
  const ColourLookup& lookup;
  int orgX = 0;
  int orgY = 0;
};

// Draws the cells. With a zoom view of at least 256 x 256 and a palette picture
// of its full size, the cells are copied row by row straight between the
// pixel buffers; otherwise it falls back to DrawZoomCellsByCell. The pixels
// are the same either way.
void DrawZoomCells(const ZoomCells& cells);

// The same drawing as one clipped 8 x 8 CopyRect per cell, for surfaces of any size.
void DrawZoomCellsByCell(const ZoomCells& cells);

}  // namespace quorvel
