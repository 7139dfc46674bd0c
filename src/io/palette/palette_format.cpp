/*
 * Maps a name's extension, in any case, to one of the four palette text formats. Saving picks its
 * writer by it, and reading falls back on it.
 */
#include "io/palette/palette_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quorvel {

std::optional<PaletteFormat> PaletteFormatOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory, as in "a.b/c", so that name has no
  // extension.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string ext(path.substr(dot));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".gpl") return PaletteFormat::Gimp;
  if (ext == ".pal") return PaletteFormat::Jasc;
  if (ext == ".hex") return PaletteFormat::Hex;
  if (ext == ".txt") return PaletteFormat::PaintNet;
  return std::nullopt;
}

}  // namespace quorvel
