#include "core/surface.h"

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
Span Clip(int start, int length, int limit) {
  const long long lo = std::max<long long>(start, 0);
  const long long hi = std::min<long long>(static_cast<long long>(start) + length, limit);
  return {static_cast<int>(lo), static_cast<int>(std::max(lo, hi))};
}

}  // namespace

Surface::Surface(int width, int height) { Resize(width, height); }

Surface::Surface(int width, int height, Unfilled)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

Surface& Surface::operator=(const Surface& other) {
  if (this == &other) return *this;
  const std::uint64_t generation = generation_;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  dirty_ = other.dirty_;
  generation_ = generation + 1;
  return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  const std::uint64_t generation = generation_;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  dirty_ = other.dirty_;
  generation_ = generation + 1;
  ++other.generation_;
  return *this;
}

void Surface::Resize(int width, int height) {
  ++generation_;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kBlack);
}

void Surface::Fill(int x, int y, int w, int h, Color c) {
  ++generation_;
  const Span cols = Clip(x, w, width_);
  const Span rows = Clip(y, h, height_);
  for (int row = rows.lo; row < rows.hi; ++row) {
    std::fill(Row(row) + cols.lo, Row(row) + cols.hi, c);
  }
}

void Surface::CopyRect(int dx, int dy, int w, int h, const Surface& source, int sx, int sy) {
  ++generation_;
  const Span cols = Clip(dx, w, width_);
  const Span rows = Clip(dy, h, height_);
  if (cols.lo >= cols.hi || rows.lo >= rows.hi) return;
  // The source columns that land inside both surfaces; everything else is black.
  const Span srcCols = Clip(sx + (cols.lo - dx), cols.hi - cols.lo, source.width_);
  const int inLo = srcCols.lo - sx + dx;  // destination column of srcCols.lo
  const int inHi = srcCols.hi - sx + dx;

  const bool self = &source == this;
  // Within one surface, walk rows away from the overlap so that no source row
  // is overwritten before it is read; memmove handles overlap inside a row.
  const bool upward = self && dy > sy;
  for (int i = 0; i < rows.hi - rows.lo; ++i) {
    const int row = upward ? rows.hi - 1 - i : rows.lo + i;
    const int srcRow = sy + (row - dy);
    Color* out = Row(row);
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
