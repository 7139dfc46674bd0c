#include "core/palette.h"

#include <algorithm>

namespace quorvel {

ColourTable SampleColTable(const Surface& palettePicture) {
  ColourTable table{};
  for (int r = 0; r < palette::kRows; ++r) {
    for (int c = 0; c < palette::kColumns; ++c) {
      const int index = c + palette::kColumns * r;
      table[static_cast<std::size_t>(index)] =
          palettePicture.GetPixel(palette::SampleX(index), palette::SampleY(index));
    }
  }
  return table;
}

void PaintSwatches(Surface& palettePicture, const ColourTable& table) {
  constexpr int kArea = palette::kSwatch - 1;
  if (palettePicture.Width() < palette::kPictureWidth ||
      palettePicture.Height() < palette::kGridHeight) {
    return;
  }
  // One write of the whole grid. The 11 coloured rows of a swatch row are
  // alike: the first is painted, the others copied from it.
  Color* grid = palettePicture.Pixels(0, 0, palette::kPictureWidth, palette::kGridHeight);
  const auto stride = static_cast<std::size_t>(palettePicture.Width());
  for (int swatchRow = 0; swatchRow < palette::kRows; ++swatchRow) {
    Color* first = grid + static_cast<std::size_t>(palette::SampleY(swatchRow * palette::kColumns)) * stride;
    for (int column = 0; column < palette::kColumns; ++column) {
      const int index = column + palette::kColumns * swatchRow;
      std::fill_n(first + palette::SampleX(index), kArea, table[static_cast<std::size_t>(index)]);
    }
    for (int y = 1; y < kArea; ++y) {
      std::copy_n(first, palette::kPictureWidth, first + static_cast<std::size_t>(y) * stride);
    }
  }
}

void ColourLookup::Build(const ColourTable& table) {
  slots_.fill(Entry{});
  for (int i = 0; i < palette::kColors; ++i) {
    const Color c = table[static_cast<std::size_t>(i)];
    std::uint32_t slot = Hash(c);
    while (slots_[slot].index >= 0 && slots_[slot].color != c) slot = (slot + 1) & kMask;
    // Keep the first index of a colour that stands twice.
    if (slots_[slot].index < 0) slots_[slot] = Entry{c, i};
  }
}

}  // namespace quorvel
