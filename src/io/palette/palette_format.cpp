#include "io/palette/palette_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace quorvel {

std::optional<PaletteFormat> PaletteFormatOf(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".gpl") return PaletteFormat::Gimp;
  if (ext == ".pal") return PaletteFormat::Jasc;
  if (ext == ".hex") return PaletteFormat::Hex;
  if (ext == ".txt") return PaletteFormat::PaintNet;
  return std::nullopt;
}

}  // namespace quorvel
