#include "io/import.h"

#include <algorithm>
#include <array>

namespace quorvel {

namespace {

// What a one-pixel copy from each sample point gives: a point outside the
// palette picture copies as black.
std::array<Color, palette::kColors> SampleColours(const Surface& palettePicture) {
  std::array<Color, palette::kColors> colours{};
  for (int i = 0; i < palette::kColors; ++i) {
    const int x = palette::SampleX(i);
    const int y = palette::SampleY(i);
    colours[static_cast<std::size_t>(i)] =
        palettePicture.Contains(x, y) ? palettePicture.GetPixel(x, y) : kBlack;
  }
  return colours;
}

// The part [lo, hi) of the picture's [0, length) that lands inside [0, limit)
// when shifted by `offset`.
struct Range {
  int lo;
  int hi;
};
Range Landing(int offset, int length, int limit) {
  const long long lo = std::max<long long>(0, -static_cast<long long>(offset));
  const long long hi = std::min<long long>(length, static_cast<long long>(limit) - offset);
  return {static_cast<int>(lo), static_cast<int>(std::max(lo, hi))};
}

}  // namespace

bool ImportTooBig(const Surface& picture) {
  return picture.Width() > kMaxImportSide || picture.Height() > kMaxImportSide;
}

void WriteReducedToPalette(const Surface& picture, const EditorState& state,
                           const Surface& palettePicture, Surface& sheet, int left, int top) {
  const std::array<Color, palette::kColors> colours = SampleColours(palettePicture);
  const Range cols = Landing(left, picture.Width(), sheet.Width());
  const Range rows = Landing(top, picture.Height(), sheet.Height());
  for (int y = rows.lo; y < rows.hi; ++y) {
    const Color* in = picture.Row(y);
    Color* out = sheet.Row(top + y);
    for (int x = cols.lo; x < cols.hi; ++x) {
      out[left + x] = colours[static_cast<std::size_t>(state.IndexOf(in[x]))];
    }
  }
}

}  // namespace quorvel
