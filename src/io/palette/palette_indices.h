#pragma once

#include <stdexcept>

#include "core/palette.h"
#include "core/surface.h"

namespace quorvel {

// A picture that holds colours its palette lacks cannot be written as
// indexes into that palette; what() gives how many pixels and where the
// first of them lies.
class OffPaletteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Each pixel's index in `palette` (the first that matches, as every lookup
// of the editor finds it) as a picture of the same size whose "colours" are
// those indexes. Throws OffPaletteError when any pixel is in no entry.
Surface PaletteIndices(const Surface& picture, const ColourTable& palette);

}  // namespace quorvel
