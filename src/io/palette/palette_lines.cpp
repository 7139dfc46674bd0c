/*
 * Holds the out-of-line pieces the palette text readers use: splitting a line into fields and
 * reading decimal numbers strictly. It also builds the PaletteError that names a bad line and
 * quotes a shortened, printable copy of it.
 */
#include "io/palette/palette_lines.h"

#include <algorithm>
#include <charconv>

#include "io/palette/palette_error.h"

namespace quorvel::palette_text {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A line quoted in a message is cut to this many bytes.
constexpr std::size_t kQuotedBytes = 40;

// The line as a message can show it: printable ASCII, anything else as '?'.
std::string Quoted(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, kQuotedBytes)) {
    // Control bytes and bytes above 0x7E become '?', whether char is signed or not, so the message
    // stays printable ASCII whatever the file holds.
    shown += c >= ' ' && c <= '~' ? c : '?';
  }
  if (text.size() > kQuotedBytes) shown += "...";
  return "\"" + shown + "\"";
}

}  // namespace

Lines::Lines(std::string_view text) : rest_(text) {
  if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
}

std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    if (text.empty()) return fields;
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

std::optional<std::uint32_t> WholeNumber(std::string_view field) {
  std::uint32_t value = 0;
  // Nine digits stay below 10^9, so the value always fits uint32_t. from_chars also refuses a sign
  // or a leading space.
  if (field.empty() || field.size() > 9) return std::nullopt;
  const auto [end, status] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Trailing text, as in "12a", stops from_chars early, and the end check refuses it.
  if (status != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

std::optional<std::uint8_t> ColourByte(std::string_view field) {
  const std::optional<std::uint32_t> value = WholeNumber(field);
  if (!value || *value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

void Malformed(const Line& line, const std::string& expected) {
  throw PaletteError("line " + std::to_string(line.number) + " is not " + expected + ": " +
                     Quoted(line.text));
}

}  // namespace quorvel::palette_text
