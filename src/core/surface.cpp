/*
 * Implements the Surface writes that clip, copy, fill, swap and resize, along with the bookkeeping
 * each one does before it changes any pixel. Every partial write goes through Touch, which tells
 * the watcher, raises the generation and stamps the covered tiles and the written bounds. A whole
 * replacement calls BeforeReplace first and then RestampTiles, which stamps every tile at once.
 * Clip turns a start and length into an in-range span, and DropSurplus frees a buffer that would
 * otherwise stay mostly empty.
 */
#include "core/surface.h"

#include "core/swap_pixels.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quorvel {

namespace {

// The part [lo, hi) of [start, start + length) that lies in [0, limit).
struct Span {
  int lo;
  int hi;
};
// Sums in long long so that start + length cannot overflow int, and hi never falls below lo, so a
// span with no overlap comes out empty. Clip(-5, 10, 3) gives [0, 3); Clip(10, 5, 8) gives [10,
// 10).
Span Clip(int start, int length, int limit) {
  const long long lo = std::max<long long>(start, 0);
  const long long hi = std::min<long long>(static_cast<long long>(start) + length, limit);
  return {static_cast<int>(lo), static_cast<int>(std::max(lo, hi))};
}

// Gives a buffer's memory back when it is to hold far less than it has room
// for: a sheet that shrinks after a large picture keeps nothing of it.
template <typename Buffer>
void DropSurplus(Buffer& buffer, std::size_t count) {
  // Swapping with a new buffer frees the old storage, so the caller's following assign allocates
  // only what it needs. Capacity 1000 with count 400 drops the buffer; count 600 keeps it.
  if (buffer.capacity() / 2 > count) Buffer().swap(buffer);
}

}  // namespace

Surface::Surface(int width, int height) { Resize(width, height); }

Surface::Surface(int width, int height, Unfilled)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  RestampTiles();
}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      dirty_(other.dirty_),
      generation_(other.generation_),
      tileColumns_(other.tileColumns_),
      tileRows_(other.tileRows_),
      tileGenerations_(other.tileGenerations_),
      written_(other.written_) {}

Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      dirty_(other.dirty_),
      generation_(other.generation_),
      tileColumns_(std::exchange(other.tileColumns_, 0)),
      tileRows_(std::exchange(other.tileRows_, 0)),
      tileGenerations_(std::move(other.tileGenerations_)),
      written_(std::exchange(other.written_, {})) {
  other.pixels_.clear();
  other.tileGenerations_.clear();
  // The emptied source gets a new generation, so a screen copy matched against its old number is
  // not reused.
  ++other.generation_;
}

Surface& Surface::operator=(const Surface& other) {
  if (this == &other) return *this;
  BeforeReplace();
  width_ = other.width_;
  height_ = other.height_;
  // Dropped before the copy, so a much smaller source does not leave the large old storage behind.
  DropSurplus(pixels_, other.pixels_.size());
  pixels_ = other.pixels_;
  dirty_ = other.dirty_;
  // Counts on from this surface's own number, not the source's, so Generation() only grows.
  ++generation_;
  RestampTiles();
  return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  BeforeReplace();
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  pixels_ = std::move(other.pixels_);
  other.pixels_.clear();
  dirty_ = other.dirty_;
  ++generation_;
  RestampTiles();
  ++other.generation_;
  other.RestampTiles();
  return *this;
}

void Surface::Resize(int width, int height) {
  BeforeReplace();
  // Raised before RestampTiles so that every tile is stamped with the new number.
  ++generation_;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  DropSurplus(pixels_, count);
  pixels_.assign(count, kBlack);
  RestampTiles();
}

void Surface::SwapRect(int x, int y, int w, int h, Color* pixels) {
  // Touched before the swap so the watcher sees the old pixels; Touch itself ignores an empty
  // rectangle.
  Touch(x, y, x + w, y + h);
  if (w <= 0 || h <= 0) return;
  SwapRows(pixels_.data() + Index(x, y), static_cast<std::size_t>(width_), pixels,
           static_cast<std::size_t>(w), static_cast<std::size_t>(h));
}

void Surface::BeforeReplace() {
  if (watcher_ != nullptr) watcher_->BeforeReplace(*this);
}

void Surface::RestampTiles() {
  // Ceiling division: a width of 100 gives 4 columns, the last one 4 pixels wide.
  tileColumns_ = (width_ + kTileSide - 1) / kTileSide;
  tileRows_ = (height_ + kTileSide - 1) / kTileSide;
  const std::size_t tiles =
      static_cast<std::size_t>(tileColumns_) * static_cast<std::size_t>(tileRows_);
  DropSurplus(tileGenerations_, tiles);
  tileGenerations_.assign(tiles, generation_);
  written_ = {0, 0, width_, height_};
}

void Surface::Touch(int x0, int y0, int x1, int y1) {
  if (x0 >= x1 || y0 >= y1) return;
  const int tx0 = x0 / kTileSide;
  const int ty0 = y0 / kTileSide;
  // One past the last tile: x0 = 30 and x1 = 34 give tiles [0, 2). Callers pass clipped,
  // non-negative bounds, so the division rounds down.
  const int tx1 = (x1 - 1) / kTileSide + 1;
  const int ty1 = (y1 - 1) / kTileSide + 1;
  if (watcher_ != nullptr) watcher_->BeforeTilesChange(*this, tx0, ty0, tx1, ty1);
  // A single new generation for all tiles of this write.
  ++generation_;
  written_.Add(x0, y0, x1, y1);
  for (int ty = ty0; ty < ty1; ++ty) {
    std::uint64_t* row = tileGenerations_.data() + static_cast<std::size_t>(ty * tileColumns_);
    std::fill(row + tx0, row + tx1, generation_);
  }
}

void Surface::Fill(int x, int y, int w, int h, Color c) {
  const Span cols = Clip(x, w, width_);
  const Span rows = Clip(y, h, height_);
  Touch(cols.lo, rows.lo, cols.hi, rows.hi);
  for (int row = rows.lo; row < rows.hi; ++row) {
    Color* out = pixels_.data() + Index(0, row);
    std::fill(out + cols.lo, out + cols.hi, c);
  }
}

void Surface::CopyRect(int dx, int dy, int w, int h, const Surface& source, int sx, int sy) {
  const Span cols = Clip(dx, w, width_);
  const Span rows = Clip(dy, h, height_);
  if (cols.lo >= cols.hi || rows.lo >= rows.hi) return;
  Touch(cols.lo, rows.lo, cols.hi, rows.hi);
  // The source columns that land inside both surfaces; everything else is black.
  const Span srcCols = Clip(sx + (cols.lo - dx), cols.hi - cols.lo, source.width_);
  // Example: dx = 5, w = 10, sx = -3, a source 4 wide and a destination 20 wide give srcCols [0,
  // 4), landing on columns [8, 12); columns [5, 8) and [12, 15) are blacked.
  const int inLo = srcCols.lo - sx + dx;  // destination column of srcCols.lo
  const int inHi = srcCols.hi - sx + dx;

  const bool self = &source == this;
  // Within one surface, walk rows away from the overlap so that no source row
  // is overwritten before it is read; memmove handles overlap inside a row.
  const bool upward = self && dy > sy;
  for (int i = 0; i < rows.hi - rows.lo; ++i) {
    const int row = upward ? rows.hi - 1 - i : rows.lo + i;
    const int srcRow = sy + (row - dy);
    Color* out = pixels_.data() + Index(0, row);
    // A row with no source pixels is blacked whole.
    if (srcRow < 0 || srcRow >= source.height_ || inLo >= inHi) {
      std::fill(out + cols.lo, out + cols.hi, kBlack);
      continue;
    }
    std::memmove(out + inLo, source.Row(srcRow) + srcCols.lo,
                 static_cast<std::size_t>(inHi - inLo) * sizeof(Color));
    std::fill(out + cols.lo, out + inLo, kBlack);
    std::fill(out + inHi, out + cols.hi, kBlack);
  }
}

}  // namespace quorvel
