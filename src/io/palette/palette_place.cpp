/*
 * Moves colours between palette files and the fixed ColourTable, whose index 0 is black.
 * DistinctColoursOf gathers a picture's colours, PlacePalette fills a table from such a list, and
 * WrittenEntries trims the black tail so that a written file places back the same.
 */
#include "io/palette/palette_place.h"

#include <string>

#include "io/palette/palette_error.h"

namespace quorvel {

ColourTable PlacePalette(std::span<const Color> colours, std::size_t count) {
  if (count == 0) throw PaletteError("it holds no colours");
  const bool blackFirst = colours.front() == kBlack;
  // A leading black takes index 0 itself, so it does not count against the kMostPaletteColours
  // that fit from index 1.
  const std::size_t besidesBlack = count - (blackFirst ? 1 : 0);
  if (besidesBlack > kMostPaletteColours) {
    throw PaletteError("it has " + std::to_string(besidesBlack) +
                       " colours besides black, and at most " +
                       std::to_string(kMostPaletteColours) + " fit");
  }
  ColourTable table{};
  std::size_t index = blackFirst ? 0 : 1;
  for (const Color colour : colours) {
    if (index == table.size()) break;
    table[index++] = colour;
  }
  return table;
}

DistinctColours DistinctColoursOf(const Surface& picture, bool withBlack) {
  // One bit for each 24-bit colour.
  std::vector<std::uint64_t> seen(std::size_t{1} << 18);
  DistinctColours found;
  for (int y = 0; y < picture.Height(); ++y) {
    const Color* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const Color colour = row[x] & kWhite;
      std::uint64_t& word = seen[colour >> 6];
      const std::uint64_t bit = std::uint64_t{1} << (colour & 63);
      if ((word & bit) != 0 || (colour == kBlack && !withBlack)) continue;
      word |= bit;
      // Only kMostPaletteColours + 1 colours are kept, while count keeps counting all of them.
      // PlacePalette judges by the count.
      if (found.first.size() <= kMostPaletteColours) found.first.push_back(colour);
      ++found.count;
    }
  }
  return found;
}

std::span<const Color> WrittenEntries(const ColourTable& table) {
  std::size_t count = table.size();
  while (count > 1 && table[count - 1] == kBlack) --count;
  return {table.data(), count};
}

}  // namespace quorvel
