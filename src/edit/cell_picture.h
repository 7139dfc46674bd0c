#pragma once

#include "core/palette.h"

namespace quorvel {

struct Point {
  int x = 0;
  int y = 0;
};

// Where in the palette picture the 8 x 8 zoom-view cell of palette index
// `index` at window cell (col, row) comes from: the swatch's top-left corner,
// or for the empty index 0 EmptyEdgeCell on the border of an 8 x 8 block of
// cells and EmptyCell inside it.
constexpr Point CellPicture(int index, int col, int row) {
  if (index != 0) return {palette::SwatchX(index), palette::SwatchY(index)};
  const bool edge = col % 8 == 0 || col % 8 == 7 || row % 8 == 0 || row % 8 == 7;
  return {edge ? palette::kEmptyEdgeCellX : palette::kEmptyCellX, palette::kEmptyCellY};
}

}  // namespace quorvel
