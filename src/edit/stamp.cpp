/*
 * Writes the mask as 1 x 1 FillWhite or FillBlack calls, row by row, each settled before the next
 * source read.
 */
#include "edit/stamp.h"

namespace quorvel {

void StampMask(Surface& sheet, int fromX, int fromY, int toX, int toY, int size) {
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      if (sheet.GetPixel(fromX + j, fromY + i) == kBlack) {
        sheet.FillWhite(toX + j, toY + i, 1, 1);
      } else {
        sheet.FillBlack(toX + j, toY + i, 1, 1);
      }
    }
  }
}

}  // namespace quorvel
