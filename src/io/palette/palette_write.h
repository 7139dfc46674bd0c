#pragma once

#include <string>

#include "core/palette.h"
#include "io/palette/palette_format.h"

namespace quorvel {

// The text of a palette file in `format` holding the
// entries WrittenEntries gives, so that reading it back places the same
// palette. `name` is the GIMP palette's Name line.
std::string EncodePalette(const ColourTable& table, PaletteFormat format, const std::string& name);

}  // namespace quorvel
