#include "startup_expectation.h"

#include "tools/palette_colors.h"

namespace quorvel::testing {

namespace {

constexpr QRgb kTeal = 0xFF008080;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kYellow = 0xFFFFFF00;

QRgb Opaque(Color c) { return 0xFF000000u | c; }

// Every cell of a black window is empty: a black top line and left line, a
// one-pixel frame inside, black in the middle. The frame is the edge colour
// on the border of each 8 x 8 block of cells.
QRgb ZoomViewPixel(int x, int y) {
  const int col = x / 8, row = y / 8, px = x % 8, py = y % 8;
  if (px == 0 || py == 0) return kBlack;
  if (px != 1 && px != 7 && py != 1 && py != 7) return kBlack;
  const bool edge = col % 8 == 0 || col % 8 == 7 || row % 8 == 0 || row % 8 == 7;
  return Opaque(edge ? tools::kEmptyEdgeCellFrame : tools::kEmptyCellFrame);
}

// 16 x 8 swatches of 12 x 12 pixels, each with a black top line and left line.
QRgb PalettePixel(int x, int y) {
  if (x % 12 == 0 || y % 12 == 0) return kBlack;
  return Opaque(tools::kPaletteColors[static_cast<std::size_t>(x / 12 + 16 * (y / 12))]);
}

// The left colour's swatch (white) beside the right colour's (black).
QRgb IndicatorPixel(int x, int y) {
  if (x % 12 == 0 || y == 0 || x >= 12) return kBlack;
  return Opaque(tools::kPaletteColors[15]);
}

// An L of 4 pixels in each corner of a 32 x 32 square.
bool OnBracket(int x, int y) {
  const bool nearX = x < 4 || x > 27;
  const bool nearY = y < 4 || y > 27;
  return ((y == 0 || y == 31) && nearX) || ((x == 0 || x == 31) && nearY);
}

template <typename PixelOf>
void Draw(QImage& image, QRect area, PixelOf pixelOf) {
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) {
      image.setPixel(area.left() + x, area.top() + y, pixelOf(x, y));
    }
  }
}

}  // namespace

QImage StartupExpectation() {
  QImage image(598, 374, QImage::Format_RGB32);
  image.fill(kTeal);
  const auto black = [](int, int) { return kBlack; };
  Draw(image, {8, 8, 256, 256}, ZoomViewPixel);
  Draw(image, {8, 272, 192, 96}, PalettePixel);
  Draw(image, {272, 8, 320, 320}, black);
  Draw(image, {272, 336, 320, 32}, black);
  Draw(image, {208, 272, 24, 12}, IndicatorPixel);
  Draw(image, {208, 288, 32, 32}, black);
  Draw(image, {272, 8, 32, 32},
       [](int x, int y) { return OnBracket(x, y) ? kYellow : kBlack; });
  return image;
}

bool InLabels(QPoint p) { return p.x() >= 208 && p.x() < 272 && p.y() >= 328 && p.y() < 374; }

}  // namespace quorvel::testing
