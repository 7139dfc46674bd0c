/*
 * Shows the previous frame faintly in the zoom view's empty cells. OnionSkinFor places that frame
 * one window to the left or above, or gives none at the sheet edge. DrawOnionCells calls
 * DrawOnionCell for each window cell of index 0. That call blacks the cell below its grid line and
 * inlays a darkened square of the earlier frame's pixel.
 */
#include "edit/onion_skin.h"

#include "edit/window_cells.h"

namespace quorvel {

namespace {

void FillSquare(Surface& zoom, int left, int top, int side, Color colour) {
  Color* out = zoom.Pixels(left, top, side, side);
  for (int y = 0; y < side; ++y, out += zoom.Width()) {
    for (int x = 0; x < side; ++x) out[x] = colour;
  }
}

}  // namespace

std::optional<OnionSkin> OnionSkinFor(const Surface& sheet, const ColourLookup& lookup, int orgX,
                                      int orgY, OnionFrom from) {
  // With Left, orgX 32 gives beforeX 0, while orgX 0 gives -32 and so no skin.
  const int beforeX = from == OnionFrom::Left ? orgX - kWindowSize : orgX;
  const int beforeY = from == OnionFrom::Above ? orgY - kWindowSize : orgY;
  if (beforeX < 0 || beforeY < 0) return std::nullopt;
  return OnionSkin{&sheet, &lookup, beforeX, beforeY};
}

void DrawOnionCell(Surface& zoom, const OnionSkin& onion, int col, int row) {
  const Color pixel = onion.sheet->GetPixel(onion.orgX + col, onion.orgY + row);
  if (onion.lookup->IndexOf(pixel) == 0) return;
  constexpr int kCell = palette::kCell;
  const int left = kCell * col;
  const int top = kCell * row;
  // Cells that reach past a smaller zoom view are skipped whole.
  if (left + kCell > zoom.Width() || top + kCell > zoom.Height()) return;
  zoom.FillBlack(left + 1, top + 1, kCell - 1, kCell - 1);
  FillSquare(zoom, left + kOnionInset, top + kOnionInset, kOnionSide, OnionColour(pixel));
}

void DrawOnionCells(Surface& zoom, const OnionSkin& onion, const Surface& sheet,
                    const ColourLookup& lookup, int orgX, int orgY) {
  for (int row = 0; row < kWindowSize; ++row) {
    for (int col = 0; col < kWindowSize; ++col) {
      if (lookup.IndexOf(sheet.GetPixel(orgX + col, orgY + row)) == 0) {
        DrawOnionCell(zoom, onion, col, row);
      }
    }
  }
}

}  // namespace quorvel
