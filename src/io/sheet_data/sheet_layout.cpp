/*
 * Turns sprite strips and tile sheets into SheetLayouts of named frame rectangles, and checks that
 * names are UTF-8 without control characters. StripLayout and TileLayout place frames in source
 * pixels and pass each one through Scaled, which multiplies position and size alike, so the
 * rectangles match the enlarged picture. IsPlainText walks the text one UTF-8 sequence at a time.
 */
#include "io/sheet_data/sheet_layout.h"

#include <string>

namespace quorvel {

namespace {

SheetFrame Scaled(std::string name, const FrameRect& rect, int scale, int duration) {
  return {std::move(name), {rect.x * scale, rect.y * scale, rect.w * scale, rect.h * scale},
          duration};
}

// The length of the UTF-8 sequence that `lead` starts, 0 for a byte that
// starts none.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

FrameRect StripFrameRect(int index, int w, int h) { return {index * w, 0, w, h}; }

SheetLayout StripLayout(int w, int h, std::span<const int> durations, int scale) {
  const int count = static_cast<int>(durations.size());
  // For example, 16 x 16 frames, three durations and scale 2 give a 96 x 32 picture, with frame_2
  // at x 32.
  SheetLayout layout{w * count * scale, h * scale, {}, true};
  for (int i = 0; i < count; ++i) {
    layout.frames.push_back(Scaled("frame_" + std::to_string(i + 1), StripFrameRect(i, w, h),
                                   scale, durations[static_cast<std::size_t>(i)]));
  }
  return layout;
}

SheetLayout TileLayout(int width, int height, int tile, int scale, int duration) {
  SheetLayout layout{width * scale, height * scale, {}, false};
  // A tile side of zero or less yields no frames, so the loops below never divide by it.
  if (tile <= 0) return layout;
  // Integer division drops partial tiles: a 40-wide sheet of 16-pixel tiles has two columns.
  for (int row = 0; row < height / tile; ++row) {
    for (int col = 0; col < width / tile; ++col) {
      layout.frames.push_back(
          Scaled("tile_" + std::to_string(col) + "_" + std::to_string(row),
                 {col * tile, row * tile, tile, tile}, scale, duration));
    }
  }
  return layout;
}

bool IsPlainText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    // A zero length covers stray continuation bytes, 0xC0 and 0xC1 (leads of overlong two-byte
    // forms) and 0xF5 up; a sequence running past the end is refused too.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
    if (lead < 0x20 || lead == 0x7F) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) {
        return false;
      }
    }
    // Overlong three- and four-byte forms, UTF-16 surrogates, beyond U+10FFFF.
    const auto second = static_cast<unsigned char>(length > 1 ? text[i + 1] : 0);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
      return false;
    }
    // C1 control characters, U+0080 .. U+009F.
    if (lead == 0xC2 && second < 0xA0) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace quorvel
