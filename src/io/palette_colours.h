#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/palette.h"
#include "io/palette/palette_error.h"
#include "io/palette/palette_place.h"

namespace quorvel {

// The colours a palette file's bytes hold, in the file's order, with their
// count. A BMP or a PNG (told by its first bytes) gives its colour table when
// it is indexed, else its distinct colours in reading order; any other file
// is read as palette text (io/palette/palette_read.h), whose format `name`'s
// extension gives where the text does not tell. Throws PaletteError, or
// PictureError for a picture this editor does not read.
DistinctColours PaletteFileColours(std::span<const std::uint8_t> bytes, const std::string& name);

// The palette the sheet's own colours give: every colour but black, in
// reading order, from index 1. Throws PaletteError for none and for more
// than fit.
ColourTable SheetPalette(const Surface& sheet);

}  // namespace quorvel
