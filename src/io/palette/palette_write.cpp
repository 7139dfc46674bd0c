#include "io/palette/palette_write.h"

#include <cstdio>

#include "io/palette/palette_place.h"

namespace quorvel {

namespace {

unsigned Red(Color c) { return (c >> 16) & 0xFF; }
unsigned Green(Color c) { return (c >> 8) & 0xFF; }
unsigned Blue(Color c) { return c & 0xFF; }

template <typename... Values>
std::string Printed(const char* format, Values... values) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, format, values...);
  return std::string(text, static_cast<std::size_t>(length));
}

// GIMP's own layout: the colour right-aligned in three columns, a tab, then
// the entry's name. Columns: 16 lays it out as the palette view does.
std::string Gimp(std::span<const Color> entries, const std::string& name) {
  std::string text = "GIMP Palette\nName: " + name + "\nColumns: 16\n#\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Color c = entries[i];
    text += Printed("%3u %3u %3u\tIndex %zu\n", Red(c), Green(c), Blue(c), i);
  }
  return text;
}

// JASC files end their lines in CR LF.
std::string Jasc(std::span<const Color> entries) {
  std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(entries.size()) + "\r\n";
  for (const Color c : entries) text += Printed("%u %u %u\r\n", Red(c), Green(c), Blue(c));
  return text;
}

std::string Hex(std::span<const Color> entries) {
  std::string text;
  for (const Color c : entries) text += Printed("%06x\n", c & 0xFFFFFFu);
  return text;
}

// Paint.NET's: comment lines, then every colour opaque as AARRGGBB.
std::string PaintNet(std::span<const Color> entries) {
  std::string text = ";paint.net Palette File\n;Colors: " + std::to_string(entries.size()) + "\n";
  for (const Color c : entries) text += Printed("FF%06X\n", c & 0xFFFFFFu);
  return text;
}

}  // namespace

std::string EncodePalette(const ColourTable& table, PaletteFormat format, const std::string& name) {
  const std::span<const Color> entries = WrittenEntries(table);
  switch (format) {
    case PaletteFormat::Gimp:
      return Gimp(entries, name);
    case PaletteFormat::Jasc:
      return Jasc(entries);
    case PaletteFormat::PaintNet:
      return PaintNet(entries);
    case PaletteFormat::Hex:
      break;
  }
  return Hex(entries);
}

}  // namespace quorvel
