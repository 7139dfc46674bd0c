#pragma once

#include "core/palette.h"
#include "core/surface.h"
#include "edit/button_colour.h"
#include "edit/onion_skin.h"

namespace quorvel {

// The window is always 32 x 32 sheet pixels, whatever the edit size.
constexpr int kWindowSize = 32;

// The pictures the pen and the run fill keep in step for the window at
// (orgX, orgY), the palette picture they copy from, and the onion skin the
// zoom view's empty cells show while it is on.
struct WindowViews {
  Surface& zoom;
  Surface& preview;
  Surface& sheet;
  const Surface& palette;
  int orgX = 0;
  int orgY = 0;
  const OnionSkin* onion = nullptr;
};

// Sets window cell (col, row) to `colour`: the cell picture into the zoom view
// (with the onion skin over an empty one), then the swatch's sample pixel into
// the preview and into the sheet. Parts that lie outside a surface (a sheet
// smaller than the window) are dropped.
void SetCell(const WindowViews& views, int col, int row, ButtonColour colour);

// The whole window drawn afresh: every zoom cell from its sheet pixel through
// `lookup`, and the preview as a copy of the window.
void DrawWindow(const WindowViews& views, const ColourLookup& lookup);

}  // namespace quorvel
