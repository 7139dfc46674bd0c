/*
 * Tests reading palettes from GIMP, JASC, hex and Paint.NET text, indexed PNG, 8-bit BMP and
 * truecolour strips, and placing the distinct colours in a ColourTable. Cases() pairs each input
 * with either the expected table or part of a refusal message. By these expectations, colours
 * start at index 0 when the first one is black and at index 1 otherwise, and at most 127 colours
 * besides black fit. Other tests cover loading from disk, taking a palette from a sheet, and
 * saving a palette and reading it back.
 */
#include "io/palette_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "io/palette/palette_write.h"
#include "png_writer.h"
#include "temp_folder.h"
#include "tools/palette_colors.h"

namespace quorvel::testing {
namespace {

// The sixteen colours of a well-known fantasy console, black first.
const std::vector<Color> kConsole16 = {
    0x000000, 0x1D2B53, 0x7E2553, 0x008751, 0xAB5236, 0x5F574F, 0xC2C3C7, 0xFFF1E8,
    0xFF004D, 0xFFA300, 0xFFEC27, 0x00E436, 0x29ADFF, 0x83769C, 0xFF77A8, 0xFFCCAA};

// A palette with `colours` from index `first` on, the rest black.
ColourTable Palette(int first, const std::vector<Color>& colours) {
  ColourTable table{};
  // The caller must keep first plus the colour count within the table.
  for (std::size_t i = 0; i < colours.size(); ++i) table[first + i] = colours[i];
  return table;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string Lines(const std::vector<Color>& colours, const char* format) {
  std::string text;
  char line[32];
  for (const Color c : colours) {
    // Each colour is printed with a printf format into a 32-byte buffer: "%06x\n" turns 0x0102F8
    // into "0102f8\n".
    std::snprintf(line, sizeof line, format, c);
    text += line;
  }
  return text;
}

std::vector<Color> Ramp(int count) {
  std::vector<Color> colours;
  // The colours are Rgb(i, 255 - i, 7) for i from 1, so none is black and all are distinct:
  // Ramp(2) gives (1, 254, 7) and (2, 253, 7).
  for (int i = 1; i <= count; ++i) colours.push_back(Rgb(i, 255 - i, 7));
  return colours;
}

Bytes ConsoleJasc() {
  // The JASC signature, version and count lines come first, each ending in CR LF.
  std::string text = "JASC-PAL\r\n0100\r\n16\r\n";
  for (const Color c : kConsole16) {
    // Each colour is split into decimal red, green and blue.
    text += std::to_string(c >> 16) + " " + std::to_string((c >> 8) & 0xFF) + " " +
            std::to_string(c & 0xFF) + "\r\n";
  }
  return Text(text);
}

// Pixels use the entries in another order than the table's: the table's
// order must win.
Bytes IndexedPng() {
  PngWriter png;
  png.width = 3;
  png.colourType = 3;
  png.palette = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0xFF, 0x00, 0x00};
  // The pixels use indices 2, 0 and 1, while the expected palette follows the table: 0x102030,
  // 0x405060, 0xFF0000.
  png.samples = {{2}, {0}, {1}};
  return png.Build();
}

// 256 entries as many writers store them: padded with black.
Bytes EightBitBmp() {
  BmpWriter bmp;
  bmp.width = 2;
  bmp.bitsPerPixel = 8;
  // The 253 black entries of padding reduce to the single black at index 0.
  bmp.table.assign(256, kBlack);
  bmp.table[1] = 0xABCDEF;
  bmp.table[2] = 0x123456;
  bmp.pixels = {2, 1, 0, 0};
  return bmp.Build();
}

// A strip as palette sites publish them, with a repeat and black last.
Bytes TruecolourStrip() {
  PngWriter png;
  png.width = 3;
  png.height = 2;
  // The expected palette keeps the first-seen order and drops repeats: red, green, blue, then
  // black at the end.
  png.samples = {{255, 0, 0}, {0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0}, {0, 255, 0}};
  return png.Build();
}

struct Case {
  const char* what;
  std::string name;
  Bytes bytes;
  ColourTable palette;     // when accepted
  std::string refusal;     // a part of the message when refused
};

std::vector<Case> Cases() {
  // Black followed by 127 ramp colours makes exactly 128 entries, which fit from index 0.
  const std::vector<Color> with128 = [] {
    std::vector<Color> c = Ramp(127);
    c.insert(c.begin(), kBlack);
    return c;
  }();
  return {
      {"GIMP, new style", "a.gpl",
       Text("GIMP Palette\nName: Two\nColumns: 2\n#\n  0   0   0\tBlack\n255   0  77\tRed one\n"),
       Palette(0, {0x000000, 0xFF004D}), ""},
      {"GIMP, old style with tabs, comments and CR LF", "b.gpl",
       Text("GIMP Palette\r\n# old\r\n\r\n29\t43\t83\tdark blue\r\n 126 37  83\r\n"),
       Palette(1, {0x1D2B53, 0x7E2553}), ""},
      {"JASC, 16 colours", "c.pal", ConsoleJasc(), Palette(0, kConsole16), ""},
      {"hex with #", "d.hex", Text("#ff0000\n#00FF00\n"), Palette(1, {0xFF0000, 0x00FF00}), ""},
      {"hex without #, black not first", "e.hex", Text("FFFFFF\r\n000000\r\n"),
       Palette(1, {0xFFFFFF, 0x000000}), ""},
      {"Paint.NET", "f.txt", Text(";paint.net Palette File\n;Colors: 2\nFF112233\n80445566\n"),
       Palette(1, {0x112233, 0x445566}), ""},
      {"hex told by its text, not its name", "g.txt", Text("102030\n"), Palette(1, {0x102030}),
       ""},
      {"indexed PNG", "h.png", IndexedPng(), Palette(1, {0x102030, 0x405060, 0xFF0000}), ""},
      {"8-bit BMP", "i.bmp", EightBitBmp(), Palette(0, {0x000000, 0xABCDEF, 0x123456}), ""},
      {"truecolour strip", "j.png", TruecolourStrip(),
       Palette(1, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000}), ""},
      {"128 colours, black first", "k.hex", Text(Lines(with128, "%06x\n")), Palette(0, with128),
       ""},
      {"128 colours after black", "l.hex", Text("000000\n" + Lines(Ramp(128), "%06x\n")), {},
       "it has 128 colours besides black, and at most 127 fit"},
      {"128 colours, none black", "m.hex", Text(Lines(Ramp(128), "#%06X\n")), {},
       "it has 128 colours besides black, and at most 127 fit"},
      {"empty", "n.gpl", Text(" \n\n"), {}, "it is empty"},
      {"no colours", "o.gpl", Text("GIMP Palette\nName: none\n"), {}, "it holds no colours"},
      {"unknown", "p.dat", Text("hello world\n"), {}, "no palette format"},
      {"GIMP, a value too large", "q.gpl", Text("GIMP Palette\n#\n1 2 3\n12 300 4 x\n"), {},
       "line 4 is not a colour (R G B, each 0 to 255, then a name if any): \"12 300 4 x\""},
      {"GIMP without its first line", "r.gpl", Text("# mine\n1 2 3\n"), {},
       "line 1 is not \"GIMP Palette\""},
      {"hex, a short line", "s.hex", Text("#010203\n\n#12345\n"), {}, "line 3 is not a colour"},
      {"JASC cut short", "t.pal", Text("JASC-PAL\n0100\n3\n1 2 3\n"), {},
       "it ends after 1 of the 3 colours"},
      {"JASC, a colour of two values", "u.pal", Text("JASC-PAL\n0100\n1\n1 2\n"), {},
       "line 4 is not a colour"},
      {"Paint.NET, six digits after eight", "v.txt", Text("FF102030\n102030\n"), {},
       "line 2 is not a colour AARRGGBB"},
  };
}

TEST(PaletteFile, ReadsEveryFormatAndPlacesItsColours) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // A case is expected to be refused exactly when its refusal text is not empty.
    try {
      const DistinctColours colours = PaletteFileColours(c.bytes, c.name);
      const ColourTable palette = PlacePalette(colours.first, colours.count);
      EXPECT_TRUE(c.refusal.empty()) << "accepted";
      EXPECT_EQ(palette, c.palette);
    } catch (const PaletteError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.refusal));
      // HasSubstr("") matches any message, so this second check is what catches an unexpected
      // refusal.
      EXPECT_FALSE(c.refusal.empty()) << e.what();
    }
  }
}

TEST(PaletteFile, LoadNamesTheFileAndRefusesPicturesItCannotRead) {
  TempFolder folder;
  const std::string broken = folder / "broken.png";
  Bytes png = IndexedPng();
  // Cutting 20 bytes off the PNG makes it unreadable.
  png.resize(png.size() - 20);
  WriteBytes(broken, png);
  EXPECT_THROW(
      {
        try {
          LoadPaletteFile(broken);
        } catch (const PaletteError& e) {
          EXPECT_THAT(e.what(), ::testing::StartsWith("Cannot load the palette of " + broken + ": "));
          // The error is rethrown so that EXPECT_THROW sees it after its message has been checked.
          throw;
        }
      },
      PaletteError);
  const std::string large = folder / "large.hex";
  // A file of 1 MiB plus one byte is refused.
  WriteBytes(large, Bytes((std::size_t{1} << 20) + 1, 'a'));
  EXPECT_THROW(LoadPaletteFile(large), PaletteError);
  const std::string good = folder / "console.pal";
  WriteBytes(good, ConsoleJasc());
  EXPECT_EQ(LoadPaletteFile(good), Palette(0, kConsole16));
}

TEST(PaletteFile, SheetPaletteTakesTheColoursBesidesBlackFromIndexOne) {
  Surface sheet(4, 2);
  sheet.SetPixel(1, 0, 0x00FF00);
  sheet.SetPixel(3, 0, 0xFF0000);
  sheet.SetPixel(0, 1, 0x00FF00);
  sheet.SetPixel(2, 1, 0x0000FF);
  // Colours are taken in row order: green at (1, 0), red at (3, 0), green again and then blue,
  // giving green, red, blue from index 1.
  EXPECT_EQ(SheetPalette(sheet), Palette(1, {0x00FF00, 0xFF0000, 0x0000FF}));

  // A blank 4 by 4 sheet is refused.
  EXPECT_THROW(SheetPalette(Surface(4, 4)), PaletteError);
  Surface many(128, 1);
  const std::vector<Color> ramp = Ramp(128);
  for (int x = 0; x < 128; ++x) many.SetPixel(x, 0, ramp[x]);
  try {
    SheetPalette(many);
    ADD_FAILURE() << "accepted";
  } catch (const PaletteError& e) {
    EXPECT_STREQ(e.what(), "Cannot take the palette from the sheet: it has 128 colours besides "
                           "black, and at most 127 fit");
  }
}

// Index 0 is black in every palette; those below place colours after it as
// loading does, black in the middle included.
std::vector<ColourTable> RoundTripPalettes() {
  // The last palette is an all-default table.
  return {tools::kPaletteColors, Palette(0, kConsole16),
          Palette(1, {0xFF0000, 0x000000, 0x0000FF}), Palette(1, Ramp(127)), ColourTable{}};
}

TEST(PaletteFile, EveryWrittenFormatReadsBackAsTheSamePalette) {
  TempFolder folder;
  // The extension decides the format each palette is written in.
  for (const char* name : {"p.gpl", "p.pal", "p.hex", "p.txt"}) {
    for (const ColourTable& palette : RoundTripPalettes()) {
      SCOPED_TRACE(name);
      SavePaletteFile(palette, folder / name);
      EXPECT_EQ(LoadPaletteFile(folder / name), palette);
    }
  }
}

// A reader of the test's own for GIMP palettes: the header, a Name line,
// then "R G B name" lines after '#' comments.
struct GimpText {
  std::string name;
  std::vector<Color> colours;
};
GimpText ParseGimp(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "GIMP Palette");
  GimpText gimp;
  while (std::getline(in, line)) {
    if (line.rfind("Name: ", 0) == 0) gimp.name = line.substr(6);
    // The Name and Columns lines contain ':' and are skipped here; the name was already taken from
    // its line above.
    if (line.empty() || line[0] == '#' || line.find(':') != std::string::npos) continue;
    std::istringstream fields(line);
    unsigned r = 0, g = 0, b = 0;
    EXPECT_TRUE(fields >> r >> g >> b) << line;
    gimp.colours.push_back(Rgb(r, g, b));
  }
  return gimp;
}

TEST(PaletteFile, AWrittenGimpPaletteHasItsNameAndEveryEntryInOrder) {
  TempFolder folder;
  SavePaletteFile(Palette(0, kConsole16), folder / "console 16.gpl");
  const Bytes bytes = ReadBytes(folder / "console 16.gpl");
  const GimpText gimp = ParseGimp(std::string(bytes.begin(), bytes.end()));
  // The name is the file name without its extension, space included.
  EXPECT_EQ(gimp.name, "console 16");
  EXPECT_EQ(gimp.colours, kConsole16);
}

TEST(PaletteFile, SavingUnderAnotherExtensionWritesNothing) {
  TempFolder folder;
  EXPECT_THROW(SavePaletteFile(tools::kPaletteColors, folder / "palette.act"), PaletteError);
  // Refusing the .act extension leaves the folder empty.
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace quorvel::testing
