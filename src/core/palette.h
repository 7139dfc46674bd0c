#pragma once

#include <array>
#include <cstdint>

#include "core/surface.h"

namespace quorvel {

// Geometry of the palette picture: 16 x 8 swatches of 12 x 12 pixels, each
// with a black line on its top row and left column, then an 8-pixel strip
// holding the two empty-cell pictures.
namespace palette {
constexpr int kColors = 128;
constexpr int kColumns = 16;
constexpr int kRows = 8;
constexpr int kSwatch = 12;
constexpr int kCell = 8;
constexpr int kPictureWidth = 192;
constexpr int kPictureHeight = 104;
constexpr int kGridHeight = 96;
constexpr int kEmptyCellX = 0;  // EmptyCell at (0, 96)
constexpr int kEmptyEdgeCellX = 8;  // EmptyEdgeCell at (8, 96)
constexpr int kEmptyCellY = 96;

constexpr int SwatchX(int index) { return kSwatch * (index % kColumns); }
constexpr int SwatchY(int index) { return kSwatch * (index / kColumns); }
// The first pixel inside a swatch's lines: every single colour is read here.
constexpr int SampleX(int index) { return SwatchX(index) + 1; }
constexpr int SampleY(int index) { return SwatchY(index) + 1; }
}  // namespace palette

using ColourTable = std::array<Color, palette::kColors>;

// Reads ColTable out of the palette picture at the sample points, in index order.
ColourTable SampleColTable(const Surface& palettePicture);

// Fills the coloured 11 x 11 area of every swatch with its table colour. The
// black lines and the empty-cell strip are left as they are, so a picture
// painted with the table sampled from it comes out unchanged.
void PaintSwatches(Surface& palettePicture, const ColourTable& table);

// Colour -> palette index with the answers of a linear scan from index 0:
// the first match wins (duplicates give the lower index), no match gives 0.
// An open-addressed table makes each answer a probe or two.
class ColourLookup {
 public:
  ColourLookup() { Build(ColourTable{}); }
  explicit ColourLookup(const ColourTable& table) { Build(table); }
  void Build(const ColourTable& table);

  int IndexOf(Color c) const {
    for (std::uint32_t slot = Hash(c);; slot = (slot + 1) & kMask) {
      const Entry& e = slots_[slot];
      if (e.index < 0) return 0;
      if (e.color == c) return e.index;
    }
  }

 private:
  struct Entry {
    Color color = 0;
    int index = -1;
  };
  static constexpr std::uint32_t kSlots = 512;
  static constexpr std::uint32_t kMask = kSlots - 1;
  static std::uint32_t Hash(Color c) { return (c * 2654435761u) >> 23; }
  std::array<Entry, kSlots> slots_{};
};

}  // namespace quorvel
