#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pieces the palette text readers are made of: lines with their numbers,
// fields, and numbers in decimal and hex.
namespace quorvel::palette_text {

struct Line {
  std::string_view text;  // without its line end, spaces and tabs trimmed
  int number = 0;         // from 1
};

// The lines of a text, after a UTF-8 byte order mark if it starts with one.
class Lines {
 public:
  explicit Lines(std::string_view text);
  std::optional<Line> Next();
  // The next line that is not blank and does not start with `comment`
  // (when given).
  std::optional<Line> NextFilled(char comment = '\0');

 private:
  std::string_view rest_;
  int number_ = 0;
};

std::string_view Trim(std::string_view text);
// The fields of a line split at runs of spaces and tabs.
std::vector<std::string_view> Fields(std::string_view text);
// A whole number of at most nine digits, and nothing else.
std::optional<std::uint32_t> WholeNumber(std::string_view field);
// A whole number from 0 to 255, and nothing else.
std::optional<std::uint8_t> ColourByte(std::string_view field);
// Exactly `digits` hex digits, and nothing else.
std::optional<std::uint32_t> HexNumber(std::string_view field, std::size_t digits);

// Throws PaletteError naming the line, what it should have been and, cut
// short, what it holds.
[[noreturn]] void Malformed(const Line& line, const std::string& expected);

}  // namespace quorvel::palette_text
