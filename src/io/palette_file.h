#pragma once

#include <string>

#include "core/palette.h"
#include "io/palette_colours.h"

namespace quorvel {

// The palette the file at `path` gives (io/palette_colours.h), placed as
// PlacePalette places it. Throws PaletteError naming the file, or
// std::runtime_error when it cannot be read.
ColourTable LoadPaletteFile(const std::string& path);

// Writes `table` to `path` in the format its extension names (.gpl, .pal,
// .hex or .txt) through safe saving. Throws PaletteError for any other name
// before anything is written, std::runtime_error when the file cannot be written.
void SavePaletteFile(const ColourTable& table, const std::string& path);

}  // namespace quorvel
