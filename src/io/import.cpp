#include "io/import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvel {

namespace {

// Colour -> the colour a paste writes for it: the palette picture's colour at
// the sample point of the colour's ColTable index. Every answer comes from
// IndexOf; this only stores them so that a pixel costs a few loads and
// compares with no data-dependent branch, which keeps pictures full of
// colours off the palette (photographs) as fast as palette pictures.
class PaletteReduction {
 public:
  PaletteReduction(const EditorState& state, const Surface& palettePicture) {
    std::array<Color, palette::kColors> samples{};
    for (int i = 0; i < palette::kColors; ++i) {
      samples[static_cast<std::size_t>(i)] = SampleColour(palettePicture, i);
    }
    const auto reduce = [&](Color c) {
      return samples[static_cast<std::size_t>(state.IndexOf(c))];
    };
    offPalette_ = samples[0];
    // A free slot may match a pixel of its key's colour; it then answers right too.
    slots_.assign(kSlots, Entry{kFreeKey, reduce(kFreeKey)});
    for (const Color c : state.ColTable) Insert(c, reduce(c));
  }

  Color operator()(Color c) const {
    // Every stored colour lies within reach_ slots of its home slot, and all
    // slots that match c hold the same answer.
    Color result = offPalette_;
    const std::uint32_t home = Home(c);
    for (std::uint32_t k = 0; k <= reach_; ++k) result = Probe(home + k, c, result);
    return result;
  }

  // Reduces `count` pixels. With every colour in its home slot, as for the
  // editor's palette, a pixel is a single probe and the loop has no inner one.
  void ReduceRow(const Color* in, Color* out, int count) const {
    if (reach_ > 0) {
      for (int x = 0; x < count; ++x) out[x] = (*this)(in[x]);
      return;
    }
    // Locals, which the writes to `out` cannot be taken to change.
    const Entry* slots = slots_.data();
    const Color offPalette = offPalette_;
    for (int x = 0; x < count; ++x) {
      const Color c = in[x];
      const Entry& e = slots[Home(c)];
      out[x] = Select(e.key == c, e.value, offPalette);
    }
  }

 private:
  struct Entry {
    Color key;
    Color value;
  };
  // Sparse enough that the palette's colours all sit in their home slots,
  // so a pixel costs one probe; any other table only costs more probes.
  static constexpr std::uint32_t kBits = 13;
  static constexpr std::uint32_t kSlots = 1u << kBits;
  static constexpr std::uint32_t kMask = kSlots - 1;
  static constexpr Color kFreeKey = kInvalidColor;

  static std::uint32_t Home(Color c) { return (c * 2654435761u) >> (32 - kBits); }

  // A mask rather than a conditional, which compilers turn into a jump.
  static Color Select(bool match, Color yes, Color no) {
    const Color mask = Color{0} - static_cast<Color>(match);
    return (yes & mask) | (no & ~mask);
  }

  // The answer of slot `slot` when it holds c, else `otherwise`.
  Color Probe(std::uint32_t slot, Color c, Color otherwise) const {
    const Entry& e = slots_[slot & kMask];
    return Select(e.key == c, e.value, otherwise);
  }

  // What a one-pixel copy from the sample point gives: black from outside.
  static Color SampleColour(const Surface& palettePicture, int index) {
    const int x = palette::SampleX(index);
    const int y = palette::SampleY(index);
    return palettePicture.Contains(x, y) ? palettePicture.GetPixel(x, y) : kBlack;
  }

  void Insert(Color c, Color value) {
    const std::uint32_t home = Home(c);
    std::uint32_t k = 0;
    for (; slots_[(home + k) & kMask].key != kFreeKey; ++k) {
      if (slots_[(home + k) & kMask].key == c) return;
    }
    slots_[(home + k) & kMask] = Entry{c, value};
    reach_ = std::max(reach_, k);
  }

  std::vector<Entry> slots_;
  std::uint32_t reach_ = 0;
  Color offPalette_ = kBlack;
};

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
  const PaletteReduction reduce(state, palettePicture);
  const Range cols = Landing(left, picture.Width(), sheet.Width());
  const Range rows = Landing(top, picture.Height(), sheet.Height());
  if (rows.lo >= rows.hi || cols.lo >= cols.hi) return;
  Color* out = sheet.Pixels(left + cols.lo, top + rows.lo, cols.hi - cols.lo, rows.hi - rows.lo);
  for (int y = rows.lo; y < rows.hi; ++y, out += sheet.Width()) {
    reduce.ReduceRow(picture.Row(y) + cols.lo, out, cols.hi - cols.lo);
  }
}

}  // namespace quorvel
