#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"

namespace quorvel {

// The colours a palette holds besides the black of index 0.
constexpr std::size_t kMostPaletteColours = palette::kColors - 1;

// Places a file's colours, in the file's order, into a palette. Index 0 is
// always black: a first colour of pure black is index 0 and the others follow
// from index 1; any other first colour is index 1. Indexes left over are
// black. `count` is how many colours there are in all when `colours` holds
// only the first of them. Throws PaletteError for none and for more than fit.
ColourTable PlacePalette(std::span<const Color> colours, std::size_t count);
inline ColourTable PlacePalette(std::span<const Color> colours) {
  return PlacePalette(colours, colours.size());
}

// A picture's distinct colours in reading order (left to right, top to
// bottom), black left out unless `withBlack`: the first of them, more than a
// palette holds when there are, and how many there are in all.
struct DistinctColours {
  std::vector<Color> first;
  std::size_t count = 0;
};
DistinctColours DistinctColoursOf(const Surface& picture, bool withBlack);

// The entries a palette file holds for `table`: index 0 up to the last entry
// that is not black. Read back, they place as the same palette.
std::span<const Color> WrittenEntries(const ColourTable& table);

}  // namespace quorvel
