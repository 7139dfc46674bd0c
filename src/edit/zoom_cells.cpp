#include "edit/zoom_cells.h"

#include <array>
#include <cstring>

#include "core/cpu_features.h"
#include "edit/cell_picture.h"
#include "edit/window_cells.h"

namespace quorvel {

namespace {

constexpr int kCell = palette::kCell;
constexpr int kZoomSide = kCell * kWindowSize;

// Whether every cell picture lies inside the palette picture and every cell
// inside the zoom view, so that no copy needs clipping.
bool CopiesNeedNoClipping(const ZoomCells& cells) {
  return cells.zoom.Width() >= kZoomSide && cells.zoom.Height() >= kZoomSide &&
         cells.palettePicture.Width() >= palette::kPictureWidth &&
         cells.palettePicture.Height() >= palette::kPictureHeight;
}

// The palette index of each pixel in one row of the window; pixels beyond the
// sheet read as kInvalidColor, as GetPixel gives them.
void LookUpRow(const ZoomCells& cells, int row, std::array<int, kWindowSize>& indices) {
  const int y = cells.orgY + row;
  const int outside = cells.lookup.IndexOf(kInvalidColor);
  if (y < 0 || y >= cells.sheet.Height()) {
    indices.fill(outside);
    return;
  }
  const Color* pixels = cells.sheet.Row(y);
  for (int col = 0; col < kWindowSize; ++col) {
    const int x = cells.orgX + col;
    indices[col] = x >= 0 && x < cells.sheet.Width() ? cells.lookup.IndexOf(pixels[x]) : outside;
  }
}

using CellSources = std::array<const Color*, kWindowSize>;

// Copies the 8 lines of one row of cells, each cell line 8 pixels of its cell
// picture; `out` and `from` advance by their surface's width per line.
void CopyCellLines(Color* out, std::size_t outStride, const CellSources& from,
                   std::size_t fromStride) {
  for (int line = 0; line < kCell; ++line, out += outStride) {
    const std::size_t offset = line * fromStride;
    for (int col = 0; col < kWindowSize; ++col) {
      std::memcpy(out + kCell * col, from[col] + offset, kCell * sizeof(Color));
    }
  }
}

#ifdef QUORVEL_X86
// A cell line is 32 bytes: one AVX2 move instead of the two that the
// baseline target allows. Chosen at run time.
__attribute__((target("avx2"))) void CopyCellLinesAvx2(Color* out, std::size_t outStride,
                                                       const CellSources& from,
                                                       std::size_t fromStride) {
  for (int line = 0; line < kCell; ++line, out += outStride) {
    const std::size_t offset = line * fromStride;
    for (int col = 0; col < kWindowSize; ++col) {
      const __m256i pixels =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from[col] + offset));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + kCell * col), pixels);
    }
  }
}

// Two cell lines make one 64-byte store: half the stores of the AVX2 copy,
// which the store port bounds.
__attribute__((target("avx512f"))) void CopyCellLinesAvx512(Color* out, std::size_t outStride,
                                                           const CellSources& from,
                                                           std::size_t fromStride) {
  for (int line = 0; line < kCell; ++line, out += outStride) {
    const std::size_t offset = line * fromStride;
    static_assert(kWindowSize % 2 == 0, "cells go in pairs");
    for (int col = 0; col < kWindowSize; col += 2) {
      const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from[col] + offset));
      const __m256i right =
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from[col + 1] + offset));
      const __m512i low = _mm512_mask_broadcast_i64x4(_mm512_setzero_si512(), 0x0F, left);
      const __m512i pair = _mm512_mask_broadcast_i64x4(low, 0xF0, right);
      _mm512_storeu_si512(out + kCell * col, pair);
    }
  }
}

#endif

void CopyCellLinesFastest(Color* out, std::size_t outStride, const CellSources& from,
                          std::size_t fromStride) {
#ifdef QUORVEL_X86
  if (Cpu().avx512f) return CopyCellLinesAvx512(out, outStride, from, fromStride);
  if (Cpu().avx2) return CopyCellLinesAvx2(out, outStride, from, fromStride);
#endif
  CopyCellLines(out, outStride, from, fromStride);
}

}  // namespace

void DrawZoomCellsByCell(const ZoomCells& cells) {
  for (int row = 0; row < kWindowSize; ++row) {
    for (int col = 0; col < kWindowSize; ++col) {
      const Color pixel = cells.sheet.GetPixel(cells.orgX + col, cells.orgY + row);
      const Point from = CellPicture(cells.lookup.IndexOf(pixel), col, row);
      cells.zoom.CopyRect(kCell * col, kCell * row, kCell, kCell, cells.palettePicture, from.x,
                          from.y);
    }
  }
}

void DrawZoomCells(const ZoomCells& cells) {
  if (!CopiesNeedNoClipping(cells)) {
    DrawZoomCellsByCell(cells);
    return;
  }
  const Surface& source = cells.palettePicture;
  // Where each index's cell picture starts; index 0 depends on the cell's place.
  std::array<const Color*, palette::kColors> pictureOf{};
  for (int index = 1; index < palette::kColors; ++index) {
    const Point at = CellPicture(index, 0, 0);
    pictureOf[index] = source.Row(at.y) + at.x;
  }
  std::array<int, kWindowSize> indices{};
  CellSources from{};
  for (int row = 0; row < kWindowSize; ++row) {
    LookUpRow(cells, row, indices);
    for (int col = 0; col < kWindowSize; ++col) {
      const int index = indices[col];
      if (index != 0) {
        from[col] = pictureOf[index];
      } else {
        const Point at = CellPicture(0, col, row);
        from[col] = source.Row(at.y) + at.x;
      }
    }
    // The eight lines of this row of cells, all counted as written.
    CopyCellLinesFastest(cells.zoom.Pixels(0, kCell * row, kZoomSide, kCell), cells.zoom.Width(),
                         from, source.Width());
  }
}

}  // namespace quorvel
