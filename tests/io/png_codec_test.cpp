/*
 * Tests the PNG decoder and encoder on files built by a test writer. MakePng fills a PngWriter
 * with random samples of one colour type and bit depth. In the same pass it works out the colour
 * each pixel must decode to, so a decoded file can be compared with a whole Surface. The tests
 * cover colour types, depths, interlacing and tRNS, wide rows, a round trip through EncodePng,
 * corrupt files with their exact messages, and telling a file's kind from its first bytes.
 */
#include "io/png/png_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "io/picture_codec.h"
#include "png_writer.h"

namespace quorvel::testing {
namespace {

struct PngCase {
  std::string name;
  int colourType;
  int bitDepth;
  bool interlaced = false;
  bool trns = false;
};

// An 8-bit level from a sample: low depths spread over 0..255, 16 bits keep
// their high byte.
long Level(std::uint32_t sample, int depth) {
  if (depth == 16) return sample >> 8;
  // Integer scaling to 0..255; for example depth 2, sample 2 gives 2 * 255 / 3 = 170.
  return static_cast<long>(sample) * 255 / ((1 << depth) - 1);
}

// Each channel is scaled by alpha / 255 and rounded, which is compositing over black. For example
// v 200 and alpha 128 give 25600 / 255 ≈ 100.4, so 100. An alpha of 0 gives black.
Color Over(long r, long g, long b, long alpha) {
  const auto c = [alpha](long v) {
    return static_cast<unsigned>(std::lround(static_cast<double>(v * alpha) / 255.0));
  };
  return Rgb(c(r), c(g), c(b));
}

// The file's bytes, paired with the picture a correct decoder must produce from them.
struct Made {
  std::vector<std::uint8_t> file;
  Surface picture;
};

// Random samples of the case's kind and the colours they must decode to.
// With tRNS, the transparent grey or colour is the first pixel's, so it
// occurs at least once.
Made MakePng(const PngCase& c, int width, int height, std::mt19937& random) {
  PngWriter w;
  w.width = width;
  w.height = height;
  w.bitDepth = c.bitDepth;
  w.colourType = c.colourType;
  w.interlaced = c.interlaced;
  // The largest sample at this depth, also used as a mask: 1 at depth 1, 0xFFFF at 16.
  const std::uint32_t top = (1u << c.bitDepth) - 1;
  std::vector<long> alphas;
  if (c.colourType == 3) {
    // A palette has one entry per possible index, three random bytes each. With tRNS, only the
    // first half gets random alphas; tRNS holds just those, so entries past its end must decode as
    // opaque.
    const int entries = 1 << c.bitDepth;
    for (int i = 0; i < 3 * entries; ++i) w.palette.push_back(static_cast<std::uint8_t>(random()));
    for (int i = 0; i < entries; ++i) alphas.push_back(c.trns && i < entries / 2 ? random() & 0xFF : 255);
    if (c.trns) {
      for (int i = 0; i < entries / 2; ++i) w.trns.push_back(static_cast<std::uint8_t>(alphas[i]));
    }
  }
  Made made{{}, Surface(width, height)};
  std::vector<std::uint32_t> transparent;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // One random value per channel, masked to the depth; for a palette this is an index, and it
      // always fits the full palette.
      std::vector<std::uint32_t> s(static_cast<std::size_t>(w.Channels()));
      for (std::uint32_t& v : s) v = random() & top;
      if (c.trns && c.colourType != 3) {
        // The first pixel fixes the transparent value, and about one later pixel in three copies
        // it.
        if (transparent.empty()) transparent = s;
        if (random() % 3 == 0) s = transparent;
      }
      w.samples.push_back(s);
      Color colour;
      switch (c.colourType) {
        case 0: {
          const long g = Level(s[0], c.bitDepth);
          // Without tRNS, transparent stays empty and never equals a sample vector, so the pixel
          // is opaque.
          colour = Over(g, g, g, s == transparent ? 0 : 255);
          break;
        }
        case 2:
          colour = Over(Level(s[0], c.bitDepth), Level(s[1], c.bitDepth), Level(s[2], c.bitDepth),
                        s == transparent ? 0 : 255);
          break;
        case 3:
          colour = Over(w.palette[3 * s[0]], w.palette[3 * s[0] + 1], w.palette[3 * s[0] + 2],
                        alphas[s[0]]);
          break;
        case 4: {
          const long g = Level(s[0], c.bitDepth);
          colour = Over(g, g, g, Level(s[1], c.bitDepth));
          break;
        }
        default:
          colour = Over(Level(s[0], c.bitDepth), Level(s[1], c.bitDepth), Level(s[2], c.bitDepth),
                        Level(s[3], c.bitDepth));
      }
      made.picture.SetPixel(x, y, colour);
    }
  }
  // A grey or RGB tRNS holds one value per channel, each written high byte first.
  if (c.trns && c.colourType != 3) {
    // Two bytes a sample, whatever the depth.
    for (std::uint32_t v : transparent) {
      w.trns.insert(w.trns.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    }
  }
  made.file = w.Build();
  return made;
}

TEST(DecodePng, EveryColourTypeAndDepthGivesThePixelsItWasMadeFrom) {
  const std::vector<PngCase> cases = {
      {"grey 1", 0, 1},           {"grey 2", 0, 2},          {"grey 4", 0, 4},
      {"grey 8", 0, 8},           {"grey 16", 0, 16},        {"grey 8 tRNS", 0, 8, false, true},
      {"grey 2 tRNS", 0, 2, false, true},                    {"RGB 8", 2, 8},
      {"RGB 16", 2, 16},          {"RGB 8 tRNS", 2, 8, false, true},
      {"RGB 16 tRNS", 2, 16, false, true},                   {"palette 1", 3, 1},
      {"palette 2", 3, 2},        {"palette 4", 3, 4},       {"palette 8", 3, 8},
      {"palette 4 tRNS", 3, 4, false, true},                 {"palette 8 tRNS", 3, 8, false, true},
      {"grey alpha 8", 4, 8},     {"grey alpha 16", 4, 16},  {"RGBA 8", 6, 8},
      {"RGBA 16", 6, 16},         {"interlaced grey 1", 0, 1, true},
      {"interlaced RGB 8", 2, 8, true},                      {"interlaced palette 4 tRNS", 3, 4, true, true},
      {"interlaced RGBA 16", 6, 16, true},
  };
  // A fixed seed makes every run draw the same files.
  std::mt19937 random(1234);
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 11 x 7 leaves part-filled bytes and gives every interlace pass pixels.
    const Made made = MakePng(c, 11, 7, random);
    // Both the PNG entry point and the kind-detecting one must give the same picture.
    EXPECT_EQ(DecodePng(made.file), made.picture);
    EXPECT_EQ(DecodePicture(made.file), made.picture);
  }
}

// Rows long enough for every block size of the row converters.
TEST(DecodePng, WideRowsOfTheCommonKinds) {
  std::mt19937 random(4321);
  // Widths on both sides of 16, 32, 64, 128 and 256, with two rows each.
  for (int width : {16, 33, 64, 65, 130, 257}) {
    for (const PngCase& c : {PngCase{"RGB 8", 2, 8}, PngCase{"palette 8 tRNS", 3, 8, false, true},
                             PngCase{"palette 1", 3, 1}}) {
      SCOPED_TRACE(c.name + ", width " + std::to_string(width));
      const Made made = MakePng(c, width, 2, random);
      EXPECT_EQ(DecodePng(made.file), made.picture);
    }
  }
}

TEST(EncodePng, WritesEightBitRgbThatReadsBackExactly) {
  std::mt19937 random(99);
  Surface picture(37, 13);
  for (int y = 0; y < 13; ++y) {
    // Only the low 24 bits are random, one value per pixel.
    for (int x = 0; x < 37; ++x) picture.SetPixel(x, y, random() & 0xFFFFFF);
  }
  const PngBytes png = EncodePng(picture);
  const std::vector<std::uint8_t> file(png.Bytes().begin(), png.Bytes().end());
  // 33 bytes are the 8-byte signature plus the whole IHDR chunk (length 4, type 4, data 13, CRC
  // 4).
  ASSERT_GT(file.size(), 33u);
  // The chunk type follows the signature and the length. The IHDR data starts at byte 16: width 4,
  // height 4, then depth at 24 and colour type at 25.
  EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
  EXPECT_EQ(file[24], 8) << "bit depth";
  EXPECT_EQ(file[25], 2) << "colour type RGB";
  EXPECT_EQ(DecodePng(file), picture);

  // A picture of few colours, as dot art is, takes the writer's other settings.
  Surface few(300, 20);
  for (int y = 0; y < 20; ++y) {
    // At most 200 distinct colours in a wide picture.
    for (int x = 0; x < 300; ++x) few.SetPixel(x, y, (random() % 200) * 0x010203u);
  }
  const PngBytes fewPng = EncodePng(few);
  EXPECT_EQ(DecodePng(fewPng.Bytes()), few);
}

// Only PictureError is caught; any other exception escapes to the test.
std::string ErrorOf(const std::vector<std::uint8_t>& file) {
  try {
    DecodePicture(file);
  } catch (const PictureError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(DecodePng, RefusesCorruptFiles) {
  PngWriter w;
  w.width = 16;
  w.height = 16;
  // One three-sample pixel for each of the 256 positions, with the first sample running 0..255.
  for (int i = 0; i < 256; ++i) w.samples.push_back({static_cast<std::uint32_t>(i), 7, 9});
  const std::vector<PngChunk> chunks = w.Chunks();
  const std::vector<std::uint8_t> good = PngWriter::Assemble(chunks);
  ASSERT_EQ(ErrorOf(good), "(no error)");

  std::vector<std::uint8_t> badCrc = good;
  // The last 12 bytes are the empty IEND chunk, so the 4 bytes before them end IDAT's CRC.
  badCrc[good.size() - 12 - 4] ^= 1;  // IDAT's CRC itself
  std::vector<PngChunk> badZlib = chunks;
  badZlib.back().data[badZlib.back().data.size() / 2] ^= 0xFF;  // CRC recomputed to match
  std::vector<std::uint8_t> longChunk = good;
  // Bytes 33..36 follow the 33 bytes of signature and IHDR and hold the next chunk's big-endian
  // length.
  longChunk[33 + 2] = 0x7F;  // IDAT's length, far past the end
  std::vector<PngChunk> huge = chunks;
  // IHDR data begins with the big-endian width: 0x00004000.
  huge[0].data[0] = 0;
  huge[0].data[1] = 0;
  huge[0].data[2] = 0x40;  // 16384 wide: allowed, but no data could hold it
  huge[0].data[3] = 0x00;
  std::vector<PngChunk> tooWide = chunks;
  // The first two bytes are already 0 for a width of 16, so this gives 0x4001.
  tooWide[0].data[2] = 0x40;
  tooWide[0].data[3] = 0x01;  // 16385 wide
  // A file with IHDR only.
  std::vector<PngChunk> noData = {chunks[0]};

  // Each is told in the reader's terms, never in the library's.
  struct Case {
    std::string name;
    std::vector<std::uint8_t> file;
    std::string message;
  };
  const Case cases[] = {
      {"bad CRC", badCrc, "The PNG file is damaged (a checksum does not match its data)"},
      {"bad zlib data", PngWriter::Assemble(badZlib),
       "The PNG file is damaged (its picture data is broken)"},
      {"cut in the data", std::vector<std::uint8_t>(good.begin(), good.begin() + 60),
       "The PNG file is damaged (it ends too soon)"},
      {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20),
       "The PNG file is damaged (it ends too soon)"},
      {"chunk length past the end", longChunk, "The PNG file is damaged (it ends too soon)"},
      {"picture larger than its data", PngWriter::Assemble(huge),
       "The PNG file is damaged (it is too short for a picture of 16384 \u00d7 16 pixels)"},
      {"wider than the limit", PngWriter::Assemble(tooWide),
       "The picture is too large (16385 \u00d7 16 pixels; at most 16384 on a side)"},
      {"no data", PngWriter::Assemble(noData),
       "The PNG file is damaged (it is cut short or broken)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.file), c.message) << c.name;
  }
}

TEST(PictureKind, IsDecidedByTheFirstBytes) {
  // A 1 x 1 picture whose single pixel should decode to 0x010203.
  const std::vector<std::uint8_t> png = PngWriter{1, 1, 8, 2, false, {}, {}, {{1, 2, 3}}}.Build();
  EXPECT_EQ(KindOf(png), PictureKind::Png);
  // Only the first bytes decide, so a two-byte buffer is enough.
  EXPECT_EQ(KindOf(std::vector<std::uint8_t>{'B', 'M'}), PictureKind::Bmp);
  // A JPEG start is not a kind this code reads.
  EXPECT_EQ(KindOf(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF}), PictureKind::Unknown);
  EXPECT_EQ(DecodePicture(png).GetPixel(0, 0), 0x010203u);
  const std::optional<PictureSize> size = PeekPictureSize(png);
  ASSERT_TRUE(size);
  EXPECT_EQ(std::pair(size->width, size->height), std::pair(1, 1));
}

}  // namespace
}  // namespace quorvel::testing
