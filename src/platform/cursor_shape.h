#pragma once

#include <array>
#include <span>
#include <string>

#include "core/surface.h"

namespace quorvel {

// A 32 x 32 two-colour pointer picture with transparency.
struct CursorShape {
  enum class Pixel : unsigned char { Transparent, Black, White, Invert };
  static constexpr int kSize = 32;
  int HotX = 0;
  int HotY = 0;
  std::array<Pixel, kSize * kSize> Pixels{};

  Pixel At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * kSize + x)]; }
};

// Reads a cursor from its text form: a first line "hotspot X Y", then up to 32
// rows of up to 32 characters: '.' transparent, '#' black, 'o' white,
// '~' inverts the screen. Missing rows and columns are transparent.
// Throws std::runtime_error on a malformed text.
CursorShape ParseCursor(std::span<const unsigned char> text);

// Reads a text picture of rows of characters into a surface: each character
// in `colours` gives its colour, every other character gives `background`.
Surface ParseTextPicture(std::span<const unsigned char> text, const std::string& keys,
                         std::span<const Color> colours, Color background);

}  // namespace quorvel
