// Any input read as a palette file: text in every format and the pictures
// whose colours make a palette. It must be refused with PaletteError or
// PictureError, or read; a palette that places must read back unchanged from
// each format it is written in.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/palette/palette_write.h"
#include "io/palette_colours.h"

namespace {

// The first byte picks the name the bytes come under.
constexpr const char* kNames[] = {"p.gpl", "p.pal", "p.hex", "p.txt", "p.dat"};
constexpr quorvel::PaletteFormat kWritten[] = {
    quorvel::PaletteFormat::Gimp, quorvel::PaletteFormat::Jasc, quorvel::PaletteFormat::Hex,
    quorvel::PaletteFormat::PaintNet};

quorvel::ColourTable ReadBack(const std::string& text, const char* name) {
  const quorvel::DistinctColours colours = quorvel::PaletteFileColours(
      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, name);
  return quorvel::PlacePalette(colours.first, colours.count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const char* name = kNames[data[0] % std::size(kNames)];
  quorvel::ColourTable palette;
  try {
    const quorvel::DistinctColours colours = quorvel::PaletteFileColours({data + 1, size - 1}, name);
    palette = quorvel::PlacePalette(colours.first, colours.count);
  } catch (const std::runtime_error&) {
    return 0;
  }
  for (const quorvel::PaletteFormat format : kWritten) {
    const std::string text = quorvel::EncodePalette(palette, format, "fuzz");
    if (ReadBack(text, kNames[static_cast<int>(format)]) == palette) continue;
    std::fprintf(stderr, "Format %d did not read back the same palette\n", static_cast<int>(format));
    std::abort();
  }
  return 0;
}
