// Draws the palette picture and the program icon as 8-bit palettised BMP
// files under res/, and the desktop's icons as PNG files under
// packaging/icons/. Run it from the source folder after changing either:
//   cmake --build build --target make_resources && build/tools/make_resources .

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"
#include "io/png/png_codec.h"
#include "tools/icon_pictures.h"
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

bool Write(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  bool written = Write(root + "/res/palette.bmp", Encode8(PalettePicture())) &&
                 Write(root + "/res/icon.bmp", Encode8(quorvel::tools::Icon32()));
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    written = written && Write(root + "/packaging/icons/" + std::to_string(size) + ".png",
                               quorvel::EncodePng(quorvel::tools::IconAtSize(size)).Bytes());
  }
  if (!written) {
    std::fprintf(stderr, "make_resources: cannot write under %s\n", root.c_str());
    return 1;
  }
  return 0;
}
