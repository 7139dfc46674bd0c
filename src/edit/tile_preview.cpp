#include "edit/tile_preview.h"

namespace quorvel {

void CopyTileBlock(const Surface& sheet, int orgX, int orgY, int editSize, Surface& block) {
  if (block.Width() != editSize || block.Height() != editSize) block.Resize(editSize, editSize);
  // Read through a const view: a writable row would count as written whole.
  const Surface& shown = block;
  for (int y = 0; y < editSize; ++y) {
    const Color* row = shown.Row(y);
    for (int x = 0; x < editSize; ++x) {
      const Color pixel = sheet.GetPixel(orgX + x, orgY + y);
      const Color wanted = pixel > kWhite ? kBlack : pixel;
      if (row[x] != wanted) block.SetPixel(x, y, wanted);
    }
  }
}

}  // namespace quorvel
