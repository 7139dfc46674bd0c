// The BMP family beyond the editor's own files: every header size, depth and
// encoding, each file made by the tests' writer from known pixels.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "bmp_writer.h"
#include "io/bmp/bmp_codec.h"

namespace quorvel::testing {
namespace {

using Masks = std::array<std::uint32_t, 4>;  // red, green, blue, alpha

// A channel's 8-bit level, worked out in floating point.
long Level(std::uint32_t word, std::uint32_t mask, long absent) {
  // A channel the file has no mask for gets the caller's default: 255 for alpha, 0 for colours.
  if (mask == 0) return absent;
  // The mask is shifted down to its lowest set bit to give the channel's largest value. For 0x7C00
  // the shift is 10 and the largest value 31, so a stored 16 becomes round(16 * 255 / 31) =
  // round(131.6) = 132.
  const int shift = std::countr_zero(mask);
  const double largest = static_cast<double>(mask >> shift);
  return std::lround(static_cast<double>((word & mask) >> shift) * 255.0 / largest);
}

// Each colour is scaled by alpha / 255 and rounded. Alpha 128 over red 255 gives round(255 * 128 /
// 255) = 128, i.e. 0x800000.
Color ExpectedColour(std::uint32_t word, const Masks& m) {
  const long alpha = Level(word, m[3], 255);
  const auto over = [alpha](long c) {
    return static_cast<unsigned>(std::lround(static_cast<double>(c * alpha) / 255.0));
  };
  return Rgb(over(Level(word, m[0], 0)), over(Level(word, m[1], 0)), over(Level(word, m[2], 0)));
}

// compression, masks and maskWords are copied unchanged into the BmpWriter that MakeFile builds.
struct Variant {
  std::string name;
  std::uint32_t headerSize;
  std::uint16_t bits;
  std::uint32_t compression = 0;
  Masks masks{};  // the channels the file's pixels have
  int maskWords = 0;
};

// Random pixels stored as `v` says, and the picture they must decode to.
struct Made {
  std::vector<std::uint8_t> file;
  Surface picture;
};

// The expected picture is filled in the same loop that writes each pixel's bits, so the two always
// describe the same random draw.
Made MakeFile(const Variant& v, int width, int height, bool topDown, std::mt19937& random) {
  BmpWriter w;
  w.headerSize = v.headerSize;
  w.width = width;
  // A negative height tells the reader that the first stored row is the top.
  w.height = topDown ? -height : height;
  w.bitsPerPixel = v.bits;
  w.compression = v.compression;
  w.maskWords = v.maskWords;
  std::copy(v.masks.begin(), v.masks.end(), w.masks);
  if (v.bits <= 8) {
    // The table is full for the depth, 2 to the bits, so any drawn index has an entry.
    for (int i = 0; i < (1 << v.bits); ++i) w.table.push_back(random() & 0xFFFFFF);
  }
  // Bits are rounded up to a 32-bit boundary. 13 pixels at 4 bits is 52 bits, giving 8 bytes; at
  // 24 bits it is 312 bits, giving 40 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(v.bits) * width + 31) / 32 * 4;
  w.pixels.assign(rowBytes * height, 0);
  Made made{{}, Surface(width, height)};
  for (int y = 0; y < height; ++y) {
    // Picture row y is stored at y when top-down, otherwise at height - 1 - y.
    std::uint8_t* row = w.pixels.data() + rowBytes * (topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t word = random();
      Color expected;
      if (v.bits <= 8) {
        const std::uint32_t index = word % (1u << v.bits);
        const int perByte = 8 / v.bits;
        // The first pixel of a byte takes the high bits. At 4 bits x = 0 shifts by 4 and x = 1 by
        // 0; at 2 bits x = 0 shifts by 6.
        row[x / perByte] |= static_cast<std::uint8_t>(index << (v.bits * (perByte - 1 - x % perByte)));
        expected = w.table[index];
      } else {
        // The word's low bits/8 bytes are stored low byte first, so at 16 bits only its low half
        // reaches the file.
        for (int k = 0; k < v.bits / 8; ++k) row[x * v.bits / 8 + k] = static_cast<std::uint8_t>(word >> (8 * k));
        // At 24 bits the three stored bytes are the colour itself. Deeper words go through the
        // masks, which also keep bits the file does not hold out of the expected colour.
        expected = v.bits == 24 ? (word & 0xFFFFFF) : ExpectedColour(word, v.masks);
      }
      made.picture.SetPixel(x, y, expected);
    }
  }
  made.file = w.Build();
  return made;
}

std::vector<Variant> Variants() {
  std::vector<Variant> variants;
  const Masks plain16 = {0x7C00, 0x03E0, 0x001F, 0};
  const Masks plain32 = {0xFF0000, 0x00FF00, 0x0000FF, 0};
  // 16 and 64 are the shortest and the whole OS/2 header.
  for (std::uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
    for (std::uint16_t bits : {1, 2, 4, 8, 24}) {
      variants.push_back({"header " + std::to_string(header) + ", " + std::to_string(bits) + " bits",
                          header, bits});
    }
    // The core header gets only the indexed and 24-bit depths; 16 and 32 bits are added for the
    // rest.
    if (header == 12) continue;
    // The unused top bit and fourth byte of plain pixels are ignored.
    variants.push_back({"header " + std::to_string(header) + ", plain 16 bits", header, 16, 0, plain16});
    variants.push_back({"header " + std::to_string(header) + ", plain 32 bits", header, 32, 0, plain32});
  }
  // The 40-byte header has no room for masks, so its entries set maskWords for the masks that
  // follow it. The larger headers hold the masks inside. Compression 3 uses three masks and 6 adds
  // alpha.
  const std::vector<Variant> fields = {
      {"5-6-5 after a 40-byte header", 40, 16, 3, {0xF800, 0x07E0, 0x001F, 0}, 3},
      {"3-7-6 in a 52-byte header", 52, 16, 3, {0xE000, 0x1FC0, 0x003F, 0}},
      {"1-bit alpha in a 56-byte header", 56, 16, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}},
      {"4-4-4-4 alpha words after a 40-byte header", 40, 16, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, 4},
      {"one-bit channels", 108, 16, 3, {0x0004, 0x0002, 0x0001, 0}},
      {"10-10-10 with 2-bit alpha", 124, 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}},
      {"8-8-8-8 alpha in a 108-byte header", 108, 32, 3, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
      {"blue first, alpha low", 124, 32, 3, {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}},
      {"20-, 4- and 8-bit channels", 40, 32, 3, {0xFFFFF000, 0x00000F00, 0x000000FF, 0}, 3},
      {"plain pixels with an alpha mask in a 124-byte header", 124, 32, 0, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
      {"no green channel", 40, 32, 6, {0xFF0000, 0, 0xFF, 0xFF000000}, 4},
  };
  variants.insert(variants.end(), fields.begin(), fields.end());
  return variants;
}

TEST(DecodeBmpVariants, EveryHeaderDepthAndMaskGivesThePixelsItWasMadeFrom) {
  std::mt19937 random(1313);
  for (const Variant& v : Variants()) {
    for (bool topDown : {false, true}) {
      if (topDown && v.headerSize == 12) continue;  // its height is unsigned
      SCOPED_TRACE(v.name + (topDown ? ", top-down" : ", bottom-up"));
      // 13 pixels leave a part-filled last byte and padding at every depth.
      const Made made = MakeFile(v, 13, 5, topDown, random);
      // One random stream runs across every variant, so each file gets fresh pixels and table.
      EXPECT_EQ(DecodeBmp(made.file), made.picture);
    }
  }
}

TEST(DecodeBmpVariants, AlphaIsLaidOverBlack) {
  BmpWriter w;
  w.width = 4;
  w.bitsPerPixel = 32;
  w.compression = 3;
  w.headerSize = 56;
  const std::uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  std::copy(std::begin(masks), std::end(masks), w.masks);
  // Opaque white, fully transparent white, half transparent (128) red, 1/255 grey.
  for (std::uint32_t word : {0xFFFFFFFFu, 0x00FFFFFFu, 0x80FF0000u, 0x01FFFFFFu}) {
    for (int k = 0; k < 4; ++k) w.pixels.push_back(static_cast<std::uint8_t>(word >> (8 * k)));
  }
  Surface expected(4, 1);
  expected.SetPixel(0, 0, 0xFFFFFF);
  expected.SetPixel(1, 0, kBlack);
  expected.SetPixel(2, 0, 0x800000);
  expected.SetPixel(3, 0, 0x010101);
  EXPECT_EQ(DecodeBmp(w.Build()), expected);
}

// A 4-bit file declaring a full table but holding four entries, its offset
// pointing right after them: the offset is trusted because the rows then fit.
TEST(DecodeBmpVariants, ColourTablesOfAnyLengthAndAMissingLastPad) {
  BmpWriter shortTable;
  shortTable.width = 4;
  shortTable.bitsPerPixel = 4;
  shortTable.coloursUsed = 16;
  shortTable.table = {0x111111, 0x222222, 0x333333, 0x444444};
  // Nibbles 0, 1, 3, F. Pixel 2 is entry 3, and the fourth pixel, index 15, lies past the four
  // stored entries and is left as the Surface starts.
  shortTable.pixels = {0x01, 0x3F, 0, 0};
  Surface fromShort(4, 1);
  for (int x = 0; x < 3; ++x) fromShort.SetPixel(x, 0, shortTable.table[x == 2 ? 3 : x]);

  BmpWriter longTable;  // 300 entries, more than any depth needs
  longTable.width = 2;
  longTable.bitsPerPixel = 8;
  longTable.coloursUsed = 300;
  for (int i = 0; i < 300; ++i) longTable.table.push_back(Rgb(i, i / 2, 7));
  longTable.pixels = {255, 3, 0, 0};
  Surface fromLong(2, 1);
  // Index 255 is read from the 300-entry table: Rgb(255, 255 / 2, 7) = Rgb(255, 127, 7).
  fromLong.SetPixel(0, 0, Rgb(255, 127, 7));
  fromLong.SetPixel(1, 0, Rgb(3, 1, 7));

  BmpWriter unpadded;  // two rows of one 24-bit pixel; the last pad byte is cut
  unpadded.height = 2;
  // The bottom row 1, 2, 3 is padded to 4 bytes. The top row 4, 5, 6 lacks its pad, and it decodes
  // to 0x060504 at y = 0.
  unpadded.pixels = {1, 2, 3, 0, 4, 5, 6};
  Surface fromUnpadded(1, 2);
  fromUnpadded.SetPixel(0, 0, 0x060504);
  fromUnpadded.SetPixel(0, 1, 0x030201);

  EXPECT_EQ(DecodeBmp(shortTable.Build()), fromShort);
  EXPECT_EQ(DecodeBmp(longTable.Build()), fromLong);
  EXPECT_EQ(DecodeBmp(unpadded.Build()), fromUnpadded);
}

Surface Rows(const std::vector<std::vector<Color>>& topFirst) {
  Surface s(static_cast<int>(topFirst[0].size()), static_cast<int>(topFirst.size()));
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, topFirst[y][x]);
  }
  return s;
}

// Compression 1 is the 8-bit run-length code and 2 the 4-bit one. Both share a 16-entry table that
// C mirrors.
BmpWriter RunLength(int bits, int width, int height, std::vector<std::uint8_t> codes) {
  BmpWriter w;
  w.width = width;
  w.height = height;
  w.bitsPerPixel = static_cast<std::uint16_t>(bits);
  w.compression = bits == 8 ? 1 : 2;
  for (int i = 0; i < 16; ++i) w.table.push_back(0x100000 * static_cast<Color>(i) + 0x0A);
  w.pixels = std::move(codes);
  return w;
}

// Indices 16 and up fall outside the table and decode black.
Color C(int index) { return index < 16 ? 0x100000 * static_cast<Color>(index) + 0x0A : kBlack; }

TEST(DecodeBmpVariants, RunLengthCodesWithEveryEscape) {
  const Color o = kBlack;  // never written
  // clang-format off
  const BmpWriter rle8 = RunLength(8, 6, 4, {
      3, 1,  0, 3, 2, 3, 4, 0,  0, 0,  // bottom line: a run, three stored, padded; end of line
      2, 5,  0, 2, 1, 1,               // a run of two, then a delta right 1, up 1
      4, 6,  0, 0,                     // runs past the right edge are dropped
      1, 200,                          // an index past the table
      0, 1,                            // end of picture: the rest stays black
  });
  // 5, 0x12 alternates nibbles 1 and 2 across five pixels. 0, 3 stores three nibbles in two bytes,
  // an even count needing no pad. The top line's run of two, F then 7, leaves its last three
  // pixels black.
  const BmpWriter rle4 = RunLength(4, 5, 3, {
      5, 0x12,  0, 0,                  // alternating nibbles
      0, 3, 0x34, 0x50,  0, 0,         // three stored nibbles, two bytes, no pad
      2, 0xF7,  0, 0,                  // the top line stops early
  });
  // clang-format on
  EXPECT_EQ(DecodeBmp(rle8.Build()), Rows({{C(200), o, o, o, o, o},
                                           {o, o, o, C(6), C(6), C(6)},
                                           {C(5), C(5), o, o, o, o},
                                           {C(1), C(1), C(1), C(2), C(3), C(4)}}));
  EXPECT_EQ(DecodeBmp(rle4.Build()), Rows({{C(15), C(7), o, o, o},
                                                {C(3), C(4), C(5), o, o},
                                                {C(1), C(2), C(1), C(2), C(1)}}));
}

TEST(DecodeBmpVariants, RefusesWhatItCannotReadNamingTheProblem) {
  const auto error = [](const BmpWriter& w) -> std::string {
    try {
      DecodeBmp(w.Build());
    } catch (const BmpError& e) {
      return e.what();
    }
    return "(no error)";
  };
  const auto with = [](auto change) {
    BmpWriter w;
    w.width = 2;
    // A valid 2x1 24-bit row: 6 pixel bytes and 2 pad bytes.
    w.pixels = {1, 2, 3, 4, 5, 6, 0, 0};
    change(w);
    return w;
  };
  struct Case {
    const char* name;
    BmpWriter file;
    const char* words;
  };
  const Case cases[] = {
      {"header size 15", with([](BmpWriter& w) { w.headerSize = 15; }), "header size 15"},
      {"header size 65", with([](BmpWriter& w) { w.headerSize = 65; }), "header size 65"},
      {"3 bits", with([](BmpWriter& w) { w.bitsPerPixel = 3; }), "bit depth 3"},
      {"JPEG inside", with([](BmpWriter& w) { w.compression = 4; }), "JPEG"},
      {"PNG inside", with([](BmpWriter& w) { w.compression = 5; }), "PNG"},
      {"compression 7", with([](BmpWriter& w) { w.compression = 7; }), "compression 7"},
      {"RLE8 at 24 bits", with([](BmpWriter& w) { w.compression = 1; }), "compression 1 at 24"},
      {"OS/2 Huffman", with([](BmpWriter& w) {
         w.headerSize = 64;
         w.bitsPerPixel = 1;
         w.compression = 3;
       }), "OS/2"},
      {"a mask with a gap", with([](BmpWriter& w) {
         w.bitsPerPixel = 16;
         w.compression = 3;
         w.maskWords = 3;
         // 0x7C01 has a set bit apart from the others, so its channel is not one contiguous field.
         w.masks[0] = 0x7C01;
       }), "0x7C01"},
      {"a mask past 16 bits", with([](BmpWriter& w) {
         w.bitsPerPixel = 16;
         w.compression = 3;
         w.maskWords = 3;
         // 0x1F0000 lies wholly above the 16 bits each pixel holds.
         w.masks[2] = 0x1F0000;
       }), "0x1F0000"},
      {"mask words cut off", with([](BmpWriter& w) {
         w.bitsPerPixel = 32;
         w.compression = 6;
         w.pixels.resize(11);
       }), "shorter than its headers"},
      {"rows cut short", with([](BmpWriter& w) { w.pixels.resize(5); }), "pixel rows"},
      {"run-length data cut short", RunLength(8, 4, 2, {4, 1, 0, 0, 2, 1}), "ends before"},
      {"stored run cut short", RunLength(4, 4, 1, {0, 4, 0x12}), "ends before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = error(c.file);
    // The message must name the value that caused it, such as the header size or the mask, not
    // just a general failure.
    EXPECT_NE(message.find(c.words), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace quorvel::testing
