// Draws the palette picture and the program icon as 8-bit palettised BMP
// files under res/. Run it after changing the colour table:
//   cmake --build build --target make_resources && build/tools/make_resources res

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"
#include "tools/palette_colors.h"

namespace {

using quorvel::Color;
using quorvel::Surface;
namespace palette = quorvel::palette;

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// An 8-bit bottom-up BMP whose colour table holds each distinct colour once.
std::vector<std::uint8_t> Encode8(const Surface& picture) {
  std::vector<Color> table;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color c = picture.GetPixel(x, y);
      if (std::find(table.begin(), table.end(), c) == table.end()) table.push_back(c);
    }
  }
  const std::uint32_t row = (static_cast<std::uint32_t>(picture.Width()) + 3) / 4 * 4;
  const std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(table.size());
  const std::uint32_t size = row * static_cast<std::uint32_t>(picture.Height());
  std::vector<std::uint8_t> out{'B', 'M'};
  Put32(out, offset + size);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(picture.Width()));
  Put32(out, static_cast<std::uint32_t>(picture.Height()));
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);
  Put32(out, size);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(table.size()));
  Put32(out, 0);
  for (Color c : table) Put32(out, c);  // B, G, R, 0 in little-endian order
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const auto it = std::find(table.begin(), table.end(), picture.GetPixel(x, y));
      out.push_back(static_cast<std::uint8_t>(it - table.begin()));
    }
    out.resize(out.size() + (row - static_cast<std::uint32_t>(picture.Width())), 0);
  }
  return out;
}

// The empty-cell picture: black top line and left line, a one-pixel square
// frame from (1, 1) to (7, 7) in the frame colour, a black 5 x 5 centre.
void DrawEmptyCell(Surface& picture, int left, int top, Color frame) {
  for (int i = 1; i <= 7; ++i) {
    picture.SetPixel(left + i, top + 1, frame);
    picture.SetPixel(left + i, top + 7, frame);
    picture.SetPixel(left + 1, top + i, frame);
    picture.SetPixel(left + 7, top + i, frame);
  }
}

Surface PalettePicture() {
  Surface picture(palette::kPictureWidth, palette::kPictureHeight);  // black
  for (int i = 0; i < palette::kColors; ++i) {
    const Color c = quorvel::tools::kPaletteColors[static_cast<std::size_t>(i)];
    picture.FillBlack(palette::SwatchX(i), palette::SwatchY(i), palette::kSwatch, palette::kSwatch);
    for (int y = 1; y < palette::kSwatch; ++y) {
      for (int x = 1; x < palette::kSwatch; ++x) {
        picture.SetPixel(palette::SwatchX(i) + x, palette::SwatchY(i) + y, c);
      }
    }
  }
  DrawEmptyCell(picture, palette::kEmptyCellX, palette::kEmptyCellY,
                quorvel::tools::kEmptyCellFrame);
  DrawEmptyCell(picture, palette::kEmptyEdgeCellX, palette::kEmptyCellY,
                quorvel::tools::kEmptyEdgeCellFrame);
  return picture;
}

// A blue ring with two bright oval stones on its upper side, on teal.
Surface Icon() {
  Surface icon(32, 32);
  const double cx = 15.5;
  const double cy = 17.0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      Color c = 0x008080;
      if (d >= 9.0 && d <= 12.5) c = d < 10.0 || d > 11.8 ? 0x000080 : 0x0000FF;
      for (double sx : {cx - 6.5, cx + 6.5}) {
        const double ex = (x - sx) / 3.2;
        const double ey = (y - 7.0) / 2.2;
        const double e = ex * ex + ey * ey;
        if (e <= 1.0) c = e < 0.35 ? 0xFFFFFF : 0x00FFFF;
      }
      icon.SetPixel(x, y, c);
    }
  }
  return icon;
}

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "res";
  if (!Write(dir + "/palette.bmp", Encode8(PalettePicture())) ||
      !Write(dir + "/icon.bmp", Encode8(Icon()))) {
    std::fprintf(stderr, "make_resources: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
