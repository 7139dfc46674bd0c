#pragma once

#include <array>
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

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The lines of a text, after a UTF-8 byte order mark if it starts with one.
// Reading them is most of the cost of loading a palette, so it is inline.
class Lines {
 public:
  explicit Lines(std::string_view text);
  std::optional<Line> Next() {
    if (rest_.empty()) return std::nullopt;
    // Palette lines are short: a plain scan beats a call to find.
    std::size_t end = 0;
    while (end < rest_.size() && rest_[end] != '\n') ++end;
    const std::string_view text = rest_.substr(0, end);
    rest_.remove_prefix(end < rest_.size() ? end + 1 : end);
    return Line{Trim(text), ++number_};
  }
  // The next line that is not blank and does not start with `comment`
  // (when given).
  std::optional<Line> NextFilled(char comment = '\0') {
    while (std::optional<Line> line = Next()) {
      if (line->text.empty() || (comment != '\0' && line->text.front() == comment)) continue;
      return line;
    }
    return std::nullopt;
  }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// The fields of a line split at runs of spaces and tabs.
std::vector<std::string_view> Fields(std::string_view text);
// A whole number of at most nine digits, and nothing else.
std::optional<std::uint32_t> WholeNumber(std::string_view field);
// A whole number from 0 to 255, and nothing else.
std::optional<std::uint8_t> ColourByte(std::string_view field);
// Each byte's value as a hex digit, or kNotHex: a line of digits is read
// without a branch a digit.
inline constexpr std::uint8_t kNotHex = 0x10;
inline constexpr std::array<std::uint8_t, 256> kHexDigits = [] {
  std::array<std::uint8_t, 256> digits{};
  digits.fill(kNotHex);
  for (int i = 0; i < 10; ++i) digits['0' + i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 6; ++i) {
    digits['a' + i] = static_cast<std::uint8_t>(10 + i);
    digits['A' + i] = static_cast<std::uint8_t>(10 + i);
  }
  return digits;
}();

// Exactly `digits` hex digits, and nothing else.
inline std::optional<std::uint32_t> HexNumber(std::string_view field, std::size_t digits) {
  if (field.size() != digits) return std::nullopt;
  std::uint32_t value = 0;
  std::uint32_t bad = 0;
  for (const char c : field) {
    const std::uint8_t digit = kHexDigits[static_cast<unsigned char>(c)];
    bad |= digit;
    value = value << 4 | (digit & 0xFu);
  }
  if ((bad & kNotHex) != 0) return std::nullopt;
  return value;
}

// Throws PaletteError naming the line, what it should have been and, cut
// short, what it holds.
[[noreturn]] void Malformed(const Line& line, const std::string& expected);

}  // namespace quorvel::palette_text
