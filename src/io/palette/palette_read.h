#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/surface.h"
#include "io/palette/palette_format.h"

namespace quorvel {

// The colours of a palette text file, in the file's order. The text tells its
// format (its first line, or the shape of its first colour line); where it
// does not, the format the extension of `name` gives is tried. Lines may end
// in LF or CR LF. Throws PaletteError for an empty file, one of no known
// format and a malformed line, whose number the text gives.
std::vector<Color> ReadPaletteText(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace quorvel
