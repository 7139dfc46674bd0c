// A hostile file (a BMP or a PNG) pasted into the sheet: whatever the reader accepts and the
// size check lets through must land as palette colours only, at any origin
// and on a sheet of any small size, and must never write outside the sheet.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/editor_state.h"
#include "io/bmp/bmp_codec.h"
#include "io/import.h"
#include "io/picture_codec.h"
#include "quorvel_res_resources.h"

namespace {

struct Palette {
  quorvel::Surface picture = quorvel::DecodeBmp(quorvel::res::palette_bmp);
  quorvel::EditorState state;
  Palette() {
    state.ColTable = quorvel::SampleColTable(picture);
    state.ColLookup.Build(state.ColTable);
  }
};

bool InPalette(const quorvel::EditorState& state, quorvel::Color c) {
  for (quorvel::Color entry : state.ColTable) {
    if (entry == c) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Palette palette;
  if (size < 3) return 0;
  // The first bytes choose the sheet's size and the window origin.
  const int sheetSide = 1 + data[0] % 64;
  const int left = 8 * (data[1] % 37);
  const int top = 8 * (data[2] % 37);
  quorvel::Surface picture;
  try {
    picture = quorvel::DecodePicture({data + 3, size - 3});
  } catch (const quorvel::PictureError&) {
    return 0;
  }
  if (quorvel::ImportTooBig(picture)) return 0;
  quorvel::Surface sheet(sheetSide, sheetSide);
  sheet.FillWhite(0, 0, sheetSide, sheetSide);
  quorvel::WriteReducedToPalette(picture, palette.state, palette.picture, sheet, left, top);
  for (int y = 0; y < sheetSide; ++y) {
    for (int x = 0; x < sheetSide; ++x) {
      if (!InPalette(palette.state, sheet.GetPixel(x, y))) {
        std::fprintf(stderr, "Pasted pixel (%d, %d) is off the palette\n", x, y);
        std::abort();
      }
    }
  }
  return 0;
}
