#pragma once

#include <optional>

#include "core/palette.h"
#include "core/surface.h"

namespace quorvel {

// Where the frame drawn before the window's lies on the sheet: one window to
// the left (frames side by side on a row) or one window above (in a column).
enum class OnionFrom { Left, Above };

// The frame before the window's, shown faintly in the zoom view's empty cells
// while the next one is drawn. It only shows: nothing of it is ever written
// to the sheet, and the tools read the sheet alone.
struct OnionSkin {
  const Surface* sheet = nullptr;
  const ColourLookup* lookup = nullptr;
  int orgX = 0;  // the top-left of the frame before, on the sheet
  int orgY = 0;
};

// The onion skin of the window at (orgX, orgY), or none when the window
// touches the sheet's left edge (its top edge, from above), where no frame
// lies before it.
std::optional<OnionSkin> OnionSkinFor(const Surface& sheet, const ColourLookup& lookup, int orgX,
                                      int orgY, OnionFrom from);

// What an empty cell shows of the frame before, in place of the empty-cell
// picture: below the cell's grid line, black with a 5 x 5 square of that
// frame's pixel halved toward black, so that it never looks like a drawn
// pixel. Where that pixel is empty too, the cell keeps its empty picture.
constexpr int kOnionInset = 2;
constexpr int kOnionSide = 5;
constexpr Color OnionColour(Color pixel) { return (pixel >> 1) & 0x7F7F7Fu; }

// Draws the onion skin into zoom cell (col, row), which shows an empty cell.
void DrawOnionCell(Surface& zoom, const OnionSkin& onion, int col, int row);

// Draws it into every zoom cell whose pixel of the window at (orgX, orgY) is
// empty (index 0 through `lookup`).
void DrawOnionCells(Surface& zoom, const OnionSkin& onion, const Surface& sheet,
                    const ColourLookup& lookup, int orgX, int orgY);

}  // namespace quorvel
