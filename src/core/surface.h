#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_allocator.h"

namespace quorvel {

// A 24-bit RGB colour as 0x00RRGGBB; compared for exact equality.
using Color = std::uint32_t;

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
// What a read outside a surface returns. It has bits above the 24 colour bits,
// so it equals no palette colour; written back inside a surface it becomes black.
constexpr Color kInvalidColor = 0xFFFFFFFF;

constexpr Color Rgb(unsigned r, unsigned g, unsigned b) {
  return (Color{r & 0xFFu} << 16) | (Color{g & 0xFFu} << 8) | Color{b & 0xFFu};
}

// A rectangle of pixels that one image area shows. All edge rules of the
// editor live here: reads outside give kInvalidColor, writes outside are
// dropped, copies and fills clip to the destination.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);  // all black
  // For a writer that sets every pixel itself: the pixels start unset.
  struct Unfilled {};
  Surface(int width, int height, Unfilled);

  // An assigned surface counts as changed: see Generation().
  Surface(const Surface&) = default;
  Surface(Surface&&) noexcept = default;
  Surface& operator=(const Surface& other);
  Surface& operator=(Surface&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Color GetPixel(int x, int y) const {
    return Contains(x, y) ? pixels_[Index(x, y)] : kInvalidColor;
  }
  // Marks the surface as needing a repaint, unlike CopyRect and the fills.
  void SetPixel(int x, int y, Color c) {
    if (!Contains(x, y)) return;
    pixels_[Index(x, y)] = c > kWhite ? kBlack : c;
    dirty_ = true;
    ++generation_;
  }

  // Copies the w x h rectangle of source at (sx, sy) to (dx, dy). Only the
  // part inside this surface is written; source pixels outside the source
  // come out black. Source and destination may be the same surface and
  // overlap: the result is as if the whole source had been read first.
  void CopyRect(int dx, int dy, int w, int h, const Surface& source, int sx, int sy);
  void FillBlack(int x, int y, int w, int h) { Fill(x, y, w, h, kBlack); }
  void FillWhite(int x, int y, int w, int h) { Fill(x, y, w, h, kWhite); }

  // Gives the surface a new size with all pixels black.
  void Resize(int width, int height);

  // Row-major pixel access for the codecs and the screen. Taking a row to
  // write counts as a change.
  const Color* Row(int y) const { return pixels_.data() + Index(0, y); }
  Color* Row(int y) {
    ++generation_;
    return pixels_.data() + Index(0, y);
  }

  bool Dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

  // Grows with every change of this surface: every pixel write, copy, fill,
  // resize, assignment and writable Row. Equal numbers of one surface mean
  // equal pixels, so a copy made for the screen is reused while it matches.
  std::uint64_t Generation() const { return generation_; }

  friend bool operator==(const Surface& a, const Surface& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  void Fill(int x, int y, int w, int h, Color c);

  int width_ = 0;
  int height_ = 0;
  std::vector<Color, PixelAllocator<Color>> pixels_;
  bool dirty_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace quorvel
