#include "edit/transforms.h"

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

bool SquareInside(const Surface& sheet, int left, int top, int size) {
  return sheet.Contains(left, top) && sheet.Contains(left + size - 1, top + size - 1);
}

// The size x size square at (left, top) row by row; pixels outside the sheet
// read as kInvalidColor.
std::vector<Color> ReadSquare(const Surface& sheet, int left, int top, int size, bool inside) {
  std::vector<Color> square(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  auto at = square.begin();
  for (int y = 0; y < size; ++y) {
    if (inside) {
      at = std::copy_n(sheet.Row(top + y) + left, size, at);
      continue;
    }
    for (int x = 0; x < size; ++x) *at++ = sheet.GetPixel(left + x, top + y);
  }
  return square;
}

// Writes value(x, y) to every pixel of a square that reaches past the sheet,
// by Surface's edge rules.
template <typename Value>
void WriteClipped(Surface& sheet, int left, int top, int size, Value value) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) sheet.SetPixel(left + x, top + y, value(x, y));
  }
}

// Writes value(x, y) to every pixel of a square wholly inside the sheet. The
// values come from the sheet, which holds only 24-bit colours, so SetPixel
// would store each unchanged; the rows are written directly and only the
// last pixel goes through SetPixel, which marks the sheet for repainting.
template <typename Value>
void WriteInside(Surface& sheet, int left, int top, int size, Value value) {
  Color* row = sheet.Pixels(left, top, size, size);
  for (int y = 0; y < size; ++y, row += sheet.Width()) {
    for (int x = 0; x < size; ++x) row[x] = value(x, y);
  }
  sheet.SetPixel(left + size - 1, top + size - 1, value(size - 1, size - 1));
}

// Gives every pixel (x, y) of the size x size square at (left, top) the old
// value of square pixel sourceOf(x, y), an index y * size + x. The whole
// square is read before any pixel is written, so the order of the writes
// does not matter and each row or column behaves as if read into a buffer.
template <typename SourceOf>
void Rearrange(Surface& sheet, int left, int top, int size, SourceOf sourceOf) {
  if (size <= 0) return;
  const bool inside = SquareInside(sheet, left, top, size);
  const std::vector<Color> old = ReadSquare(sheet, left, top, size, inside);
  const auto oldAt = [&](int x, int y) { return old[static_cast<std::size_t>(sourceOf(x, y))]; };
  if (inside) {
    WriteInside(sheet, left, top, size, oldAt);
  } else {
    WriteClipped(sheet, left, top, size, oldAt);
  }
}

constexpr int kLast = kWindowSide - 1;

}  // namespace

void MirrorBlock(Surface& sheet, int left, int top, int size) {
  Rearrange(sheet, left, top, size, [size](int x, int y) { return y * size + (size - 1 - x); });
}

void FlipBlock(Surface& sheet, int left, int top, int size) {
  Rearrange(sheet, left, top, size, [size](int x, int y) { return (size - 1 - y) * size + x; });
}

void RotateBlock(Surface& sheet, int left, int top, int size) {
  Rearrange(sheet, left, top, size, [size](int x, int y) { return (size - 1 - x) * size + y; });
}

void RollWindowRight(Surface& sheet, int left, int top) {
  Rearrange(sheet, left, top, kWindowSide,
            [](int x, int y) { return y * kWindowSide + (x + kLast) % kWindowSide; });
}

void RollWindowLeft(Surface& sheet, int left, int top) {
  Rearrange(sheet, left, top, kWindowSide,
            [](int x, int y) { return y * kWindowSide + (x + 1) % kWindowSide; });
}

void RollWindowUp(Surface& sheet, int left, int top) {
  Rearrange(sheet, left, top, kWindowSide,
            [](int x, int y) { return (y + 1) % kWindowSide * kWindowSide + x; });
}

void RollWindowDown(Surface& sheet, int left, int top) {
  Rearrange(sheet, left, top, kWindowSide,
            [](int x, int y) { return (y + kLast) % kWindowSide * kWindowSide + x; });
}

}  // namespace quorvel
