#include "io/palette/palette_read.h"

#include <string>
#include <string_view>

#include "core/palette.h"
#include "io/palette/palette_error.h"
#include "io/palette/palette_lines.h"

namespace quorvel {

namespace {

using palette_text::Fields;
using palette_text::Line;
using palette_text::Lines;
using palette_text::Malformed;

constexpr std::string_view kGimpHeader = "GIMP Palette";
constexpr std::string_view kJascHeader = "JASC-PAL";
constexpr std::string_view kJascVersion = "0100";

// Three colour bytes at the start of `fields`.
std::optional<Color> RgbFields(const std::vector<std::string_view>& fields) {
  // Fields past the third are allowed here because GIMP lines carry a name after them; ReadJasc
  // checks the field count itself.
  if (fields.size() < 3) return std::nullopt;
  const auto r = palette_text::ColourByte(fields[0]);
  const auto g = palette_text::ColourByte(fields[1]);
  const auto b = palette_text::ColourByte(fields[2]);
  if (!r || !g || !b) return std::nullopt;
  return Rgb(*r, *g, *b);
}

void ExpectHeader(Lines& lines, std::string_view header, const char* format) {
  const std::optional<Line> line = lines.Next();
  if (line && line->text == header) return;
  std::string expected = "\"";
  expected += header;
  expected += "\", which begins ";
  expected += format;
  expected += " palette";
  Malformed(line.value_or(Line{"", 1}), expected);
}

// Header lines, '#' comments and blank lines between colour lines of
// "R G B" and an optional name.
std::vector<Color> ReadGimp(std::string_view text) {
  Lines lines(text);
  ExpectHeader(lines, kGimpHeader, "a GIMP");
  std::vector<Color> colours;
  colours.reserve(palette::kColors);
  while (const std::optional<Line> line = lines.NextFilled('#')) {
    // GIMP's Name and Columns lines are skipped wherever they appear, not only at the top.
    if (line->text.starts_with("Name:") || line->text.starts_with("Columns:")) continue;
    const std::optional<Color> colour = RgbFields(Fields(line->text));
    if (!colour) Malformed(*line, "a colour (R G B, each 0 to 255, then a name if any)");
    colours.push_back(*colour);
  }
  return colours;
}

// The header, the version, the count, then exactly that many "R G B" lines;
// what follows them is not read.
std::vector<Color> ReadJasc(std::string_view text) {
  Lines lines(text);
  ExpectHeader(lines, kJascHeader, "a JASC");
  const std::optional<Line> version = lines.Next();
  if (!version || version->text != kJascVersion) {
    Malformed(version.value_or(Line{"", 2}), "the version \"0100\" of a JASC palette");
  }
  const std::optional<Line> countLine = lines.Next();
  const std::optional<std::uint32_t> count =
      countLine ? palette_text::WholeNumber(countLine->text) : std::nullopt;
  if (!count) Malformed(countLine.value_or(Line{"", 3}), "the number of colours of a JASC palette");
  std::vector<Color> colours;
  while (colours.size() < *count) {
    // Blank lines between colours are passed over, but a '#' line is read as a colour and refused.
    const std::optional<Line> line = lines.NextFilled();
    if (!line) {
      throw PaletteError("it ends after " + std::to_string(colours.size()) + " of the " +
                         std::to_string(*count) + " colours its third line gives");
    }
    const std::vector<std::string_view> fields = Fields(line->text);
    const std::optional<Color> colour = RgbFields(fields);
    // Unlike GIMP, a JASC colour line must hold exactly three fields, so a trailing name is
    // refused.
    if (!colour || fields.size() != 3) Malformed(*line, "a colour (R G B, each 0 to 255)");
    colours.push_back(*colour);
  }
  return colours;
}

std::optional<Color> HexLine(std::string_view text) {
  // One '#' is optional, so "ff8000" and "#ff8000" read as the same colour.
  if (text.starts_with('#')) text.remove_prefix(1);
  return palette_text::HexNumber(text, 6);
}

std::vector<Color> ReadHex(std::string_view text) {
  Lines lines(text);
  std::vector<Color> colours;
  colours.reserve(palette::kColors);
  while (const std::optional<Line> line = lines.NextFilled()) {
    const std::optional<Color> colour = HexLine(line->text);
    if (!colour) Malformed(*line, "a colour RRGGBB (six hex digits, # before them if any)");
    colours.push_back(*colour);
  }
  return colours;
}

// ';' comments and "AARRGGBB" lines; the alpha is not kept.
std::vector<Color> ReadPaintNet(std::string_view text) {
  Lines lines(text);
  std::vector<Color> colours;
  colours.reserve(palette::kColors);
  while (const std::optional<Line> line = lines.NextFilled(';')) {
    const std::optional<std::uint32_t> colour = palette_text::HexNumber(line->text, 8);
    if (!colour) Malformed(*line, "a colour AARRGGBB (eight hex digits)");
    // The top byte is the alpha: for "80FF0000" the colour kept is 0xFF0000.
    colours.push_back(*colour & 0xFFFFFF);
  }
  return colours;
}

// What the text itself says: its first line, else the shape of its first
// line that is not blank.
std::optional<PaletteFormat> FormatOfText(std::string_view text) {
  Lines lines(text);
  const std::optional<Line> first = lines.NextFilled();
  if (!first) return std::nullopt;
  if (first->number == 1 && first->text == kGimpHeader) return PaletteFormat::Gimp;
  if (first->number == 1 && first->text == kJascHeader) return PaletteFormat::Jasc;
  // A first filled line that is a ';' comment already marks Paint.NET, before any colour line is
  // seen.
  if (first->text.starts_with(';') || palette_text::HexNumber(first->text, 8)) {
    return PaletteFormat::PaintNet;
  }
  // A first line that fits no shape gives nullopt, so the extension decides. A .gpl name on such
  // text then fails in ReadGimp's header check.
  if (HexLine(first->text)) return PaletteFormat::Hex;
  return std::nullopt;
}

bool IsBlank(std::string_view text) {
  Lines lines(text);
  return !lines.NextFilled();
}

}  // namespace

std::vector<Color> ReadPaletteText(std::span<const std::uint8_t> bytes, const std::string& name) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A file of only spaces, tabs and line ends has no filled line, so it is refused as empty too.
  if (IsBlank(text)) throw PaletteError("it is empty");
  const std::optional<PaletteFormat> told = FormatOfText(text);
  // The text wins over the name: a file called x.txt that starts "GIMP Palette" is read as GIMP.
  const std::optional<PaletteFormat> format = told ? told : PaletteFormatOf(name);
  if (!format) {
    throw PaletteError(
        "it is in no palette format this editor reads (GIMP .gpl, JASC .pal, .hex, Paint.NET "
        ".txt, or a BMP or PNG picture)");
  }
  switch (*format) {
    case PaletteFormat::Gimp:
      return ReadGimp(text);
    case PaletteFormat::Jasc:
      return ReadJasc(text);
    case PaletteFormat::Hex:
      return ReadHex(text);
    case PaletteFormat::PaintNet:
      break;
  }
  return ReadPaintNet(text);
}

}  // namespace quorvel
