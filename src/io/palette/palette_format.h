#pragma once

#include <optional>
#include <string_view>

namespace quorvel {

// The text formats of palette files: GIMP's .gpl, JASC's .pal, one hex colour
// a line (.hex), and Paint.NET's .txt.
enum class PaletteFormat { Gimp, Jasc, Hex, PaintNet };

// The format a name's extension gives, in any case; nullopt for any other.
std::optional<PaletteFormat> PaletteFormatOf(std::string_view path);

}  // namespace quorvel
