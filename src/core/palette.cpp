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
  for (int index = 0; index < palette::kColors; ++index) {
    const Color colour = table[static_cast<std::size_t>(index)];
    Color* row = palettePicture.Pixels(palette::SampleX(index), palette::SampleY(index), kArea, kArea);
    for (int y = 0; y < kArea; ++y, row += palettePicture.Width()) std::fill_n(row, kArea, colour);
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
