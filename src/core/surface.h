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

class Surface;

// A rectangle of pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct PixelBounds {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  // The smallest rectangle holding both.
  void Add(int ax0, int ay0, int ax1, int ay1) {
    if (Empty()) {
      *this = {ax0, ay0, ax1, ay1};
      return;
    }
    x0 = x0 < ax0 ? x0 : ax0;
    y0 = y0 < ay0 ? y0 : ay0;
    x1 = x1 > ax1 ? x1 : ax1;
    y1 = y1 > ay1 ? y1 : ay1;
  }
};

// Told of every change to a surface it watches, before the pixels change, so
// that it can keep what was there (the undo history does). Tiles are
// Surface::kTileSide squares counted from the top-left.
class SurfaceWatcher {
 public:
  virtual ~SurfaceWatcher() = default;
  // The tiles [tileX0, tileX1) x [tileY0, tileY1) of `surface` are about to change.
  virtual void BeforeTilesChange(const Surface& surface, int tileX0, int tileY0, int tileX1,
                                 int tileY1) = 0;
  // `surface` is about to take another size or all new pixels (Resize, assignment).
  virtual void BeforeReplace(const Surface& surface) = 0;
};

// A rectangle of pixels that one image area shows. All edge rules of the
// editor live here: reads outside give kInvalidColor, writes outside are
// dropped, copies and fills clip to the destination.
//
// Every write path also records which tiles it touched, with the generation
// of the write, so that the screen repaints only what changed, and tells a
// watcher before it writes.
class Surface {
 public:
  static constexpr int kTileSide = 32;

  Surface() = default;
  Surface(int width, int height);  // all black
  // For a writer that sets every pixel itself: the pixels start unset.
  struct Unfilled {};
  Surface(int width, int height, Unfilled);

  // An assigned surface counts as changed: see Generation(). A copy is not
  // watched; an assigned surface keeps its own watcher.
  Surface(const Surface& other);
  Surface(Surface&& other) noexcept;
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
    const int tx = x / kTileSide;
    const int ty = y / kTileSide;
    if (watcher_ != nullptr) watcher_->BeforeTilesChange(*this, tx, ty, tx + 1, ty + 1);
    pixels_[Index(x, y)] = c > kWhite ? kBlack : c;
    dirty_ = true;
    written_.Add(x, y, x + 1, y + 1);
    tileGenerations_[static_cast<std::size_t>(ty * tileColumns_ + tx)] = ++generation_;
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

  // Exchanges the w x h rectangle at (x, y), which must lie inside the
  // surface, with `pixels` (w a row, top row first): the undo history puts a
  // change back and keeps what it replaces in one pass. A write like CopyRect.
  void SwapRect(int x, int y, int w, int h, Color* pixels);

  // Row-major pixel access for the codecs and the screen. Taking a row to
  // write counts as a change of that whole row.
  const Color* Row(int y) const { return pixels_.data() + Index(0, y); }
  Color* Row(int y) {
    Touch(0, y, width_, y + 1);
    return pixels_.data() + Index(0, y);
  }
  // The w x h rectangle at (x, y), which must lie inside the surface, to
  // write: its top-left pixel, rows Width() pixels apart. One change of the
  // tiles it covers, not one of every whole row.
  Color* Pixels(int x, int y, int w, int h) {
    Touch(x, y, x + w, y + h);
    return pixels_.data() + Index(x, y);
  }
  // All rows, for a reader that fills the whole picture.
  Color* Pixels() { return Pixels(0, 0, width_, height_); }

  bool Dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

  // Grows with every change of this surface: every pixel write, copy, fill,
  // resize, assignment and writable Row. Equal numbers of one surface mean
  // equal pixels, so a copy made for the screen is reused while it matches.
  std::uint64_t Generation() const { return generation_; }

  // The tile grid: columns and rows of kTileSide squares, the last ones cut
  // at the edge. A tile's generation is that of the last write into it, so
  // the tiles changed since a Generation() g are those with a larger number.
  int TileColumns() const { return tileColumns_; }
  int TileRows() const { return tileRows_; }
  std::uint64_t TileGeneration(int tileX, int tileY) const {
    return tileGenerations_[static_cast<std::size_t>(tileY * tileColumns_ + tileX)];
  }

  // The bounds of every pixel written since ClearWritten(): within the tiles
  // changed since then, the screen need show no more than this. A surface
  // given new pixels or a new size counts as written all over.
  const PixelBounds& Written() const { return written_; }
  void ClearWritten() { written_ = {}; }

  // At most one watcher; nullptr to stop watching.
  void Watch(SurfaceWatcher* watcher) { watcher_ = watcher; }
  SurfaceWatcher* Watcher() const { return watcher_; }

  friend bool operator==(const Surface& a, const Surface& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  void Fill(int x, int y, int w, int h, Color c);
  // Before a write to the clipped pixel rectangle [x0, x1) x [y0, y1): tells
  // the watcher and stamps the tiles with a new generation.
  void Touch(int x0, int y0, int x1, int y1);
  // Before the surface changes size or takes all new pixels.
  void BeforeReplace();
  // Sizes the tile grid to the surface and stamps every tile as changed.
  void RestampTiles();

  int width_ = 0;
  int height_ = 0;
  std::vector<Color, PixelAllocator<Color>> pixels_;
  bool dirty_ = false;
  std::uint64_t generation_ = 0;
  int tileColumns_ = 0;
  int tileRows_ = 0;
  std::vector<std::uint64_t> tileGenerations_;
  PixelBounds written_;
  SurfaceWatcher* watcher_ = nullptr;
};

}  // namespace quorvel
