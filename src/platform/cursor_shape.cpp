/*
 * Reads two plain-text picture forms: a cursor, with a hotspot line over a grid of four pixel
 * characters, and a coloured picture whose characters are looked up in a key string. Both split
 * the text into lines with Lines first.
 */
#include "platform/cursor_shape.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace quorvel {

namespace {

// Strips a trailing carriage return, so text with CRLF line ends parses like LF text. A last line
// with no newline still counts, and an empty text gives no lines.
std::vector<std::string> Lines(std::span<const unsigned char> text) {
  std::vector<std::string> lines;
  std::istringstream in(std::string(text.begin(), text.end()));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

CursorShape ParseCursor(std::span<const unsigned char> text) {
  const std::vector<std::string> lines = Lines(text);
  CursorShape shape;
  std::string word;
  // With no lines the header is empty, so the check below fails and throws.
  std::istringstream header(lines.empty() ? std::string() : lines[0]);
  // The hotspot must lie in 0 .. 31 on both axes. Any words after Y are not read.
  if (!(header >> word >> shape.HotX >> shape.HotY) || word != "hotspot" || shape.HotX < 0 ||
      shape.HotY < 0 || shape.HotX >= CursorShape::kSize || shape.HotY >= CursorShape::kSize) {
    throw std::runtime_error("Cursor text has no valid hotspot line");
  }
  // Text line y fills pixel row y - 1. Lines past the 32nd and characters past the 32nd are
  // dropped without error. Pixels left unset stay Transparent, because the array is
  // value-initialised and Transparent is the first enumerator.
  for (std::size_t y = 1; y < lines.size() && y <= CursorShape::kSize; ++y) {
    const std::string& row = lines[y];
    for (std::size_t x = 0; x < row.size() && x < CursorShape::kSize; ++x) {
      CursorShape::Pixel p = CursorShape::Pixel::Transparent;
      switch (row[x]) {
        case '#': p = CursorShape::Pixel::Black; break;
        case 'o': p = CursorShape::Pixel::White; break;
        case '~': p = CursorShape::Pixel::Invert; break;
        case '.': break;
        // Any other character, a space included, throws.
        default: throw std::runtime_error("Cursor text has an unknown pixel character");
      }
      shape.Pixels[(y - 1) * CursorShape::kSize + x] = p;
    }
  }
  return shape;
}

Surface ParseTextPicture(std::span<const unsigned char> text, const std::string& keys,
                         std::span<const Color> colours, Color background) {
  const std::vector<std::string> lines = Lines(text);
  std::size_t width = 0;
  // The picture is as wide as the longest line, and shorter lines are padded with background.
  for (const std::string& line : lines) width = std::max(width, line.size());
  Surface picture(static_cast<int>(width), static_cast<int>(lines.size()));
  for (std::size_t y = 0; y < lines.size(); ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      // A character missing from keys, or found at an index past the end of colours, gives
      // background. For example, keys "ab" with one colour makes 'b' background.
      const std::size_t key = x < lines[y].size() ? keys.find(lines[y][x]) : std::string::npos;
      picture.SetPixel(static_cast<int>(x), static_cast<int>(y),
                       key < colours.size() ? colours[key] : background);
    }
  }
  // Clears the dirty mark left by the SetPixel calls, so a newly parsed picture does not count as
  // needing paint.
  picture.ClearDirty();
  return picture;
}

}  // namespace quorvel
