#pragma once

#include "core/surface.h"
#include "soak_random.h"

namespace quorvel::soak {

// A picture of horizontal runs of random colours. With paletteOnly every
// colour is one of the 128 palette colours; otherwise palette colours mix
// with arbitrary ones and with colours one step away from a palette colour.
Surface RandomPicture(SoakRandom& random, int width, int height, bool paletteOnly);

bool IsPaletteColour(Color c);
bool HoldsOnlyPaletteColours(const Surface& picture);

}  // namespace quorvel::soak
