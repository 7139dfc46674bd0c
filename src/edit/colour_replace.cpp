/*
 * Replaces one exact colour with another across the 32 x 32 window, testing each pixel through
 * GetPixel and rewriting only the matches.
 */
#include "edit/colour_replace.h"

#include "edit/window_cells.h"

namespace quorvel {

void ReplaceInWindow(Surface& sheet, int orgX, int orgY, Color from, Color to) {
  for (int row = 0; row < kWindowSize; ++row) {
    for (int col = 0; col < kWindowSize; ++col) {
      if (sheet.GetPixel(orgX + col, orgY + row) == from)
        sheet.SetPixel(orgX + col, orgY + row, to);
    }
  }
}

}  // namespace quorvel
