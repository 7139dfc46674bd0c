#include "io/palette_colours.h"

#include <optional>
#include <vector>

#include "io/bmp/bmp_codec.h"
#include "io/palette/palette_read.h"
#include "io/picture_codec.h"
#include "io/png/png_codec.h"

namespace quorvel {

namespace {

// Colour tables are often padded to their full 16 or 256 entries with black;
// entries left over are black anyway, so the padding is not counted.
std::vector<Color> WithoutBlackPadding(std::vector<Color> table) {
  while (table.size() > 1 && table.back() == kBlack) table.pop_back();
  return table;
}

std::optional<std::vector<Color>> ColourTableOf(std::span<const std::uint8_t> bytes) {
  return KindOf(bytes) == PictureKind::Png ? PngColourTable(bytes) : BmpColourTable(bytes);
}

// The whole picture is read first: a file Open refuses gives no palette either.
DistinctColours PictureColours(std::span<const std::uint8_t> bytes) {
  const Surface picture = DecodePicture(bytes);
  if (std::optional<std::vector<Color>> table = ColourTableOf(bytes)) {
    std::vector<Color> colours = WithoutBlackPadding(std::move(*table));
    const std::size_t count = colours.size();
    return {std::move(colours), count};
  }
  return DistinctColoursOf(picture, true);
}

}  // namespace

DistinctColours PaletteFileColours(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (KindOf(bytes) != PictureKind::Unknown) return PictureColours(bytes);
  std::vector<Color> colours = ReadPaletteText(bytes, name);
  const std::size_t count = colours.size();
  return {std::move(colours), count};
}

ColourTable SheetPalette(const Surface& sheet) {
  const DistinctColours colours = DistinctColoursOf(sheet, false);
  try {
    if (colours.count == 0) throw PaletteError("it has no colours besides black");
    return PlacePalette(colours.first, colours.count);
  } catch (const PaletteError& e) {
    throw PaletteError(std::string("Cannot take the palette from the sheet: ") + e.what());
  }
}

}  // namespace quorvel
