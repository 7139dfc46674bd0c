#pragma once

#include "core/surface.h"

namespace quorvel {

// The tile preview shows the block repeated, as the tiles of a map meet, so
// that every seam between copies of it can be seen.
constexpr int kTilePreviewRepeats = 3;
// The side of the repeated blocks in layout pixels, the same for every edit
// size: each block pixel a whole number of them.
constexpr int kTilePreviewSide = 384;

// How many layout pixels a side the preview gives each block pixel: 16 for
// blocks of 8, 8 for 16, 4 for 32.
constexpr int TilePreviewZoom(int editSize) {
  const int zoom = editSize > 0 ? kTilePreviewSide / (kTilePreviewRepeats * editSize) : 1;
  return zoom > 0 ? zoom : 1;
}

// Makes `block` the editSize x editSize square of `sheet` whose top-left is
// (orgX, orgY), black where it lies outside the sheet. Only the pixels that
// differ are written, so that a screen showing `block` repaints those alone;
// a block of another size is made afresh.
void CopyTileBlock(const Surface& sheet, int orgX, int orgY, int editSize, Surface& block);

}  // namespace quorvel
