/*
 * Tests that DecodeBmp reads hand-assembled BMP files and EncodeBmp24 writes exact bytes. It also
 * checks that broken or oversized files are refused with a BmpError whose message names the fault.
 * BmpFixture lays out each header, table, gap and row byte by byte, so any field can be set to a
 * broken value. MakeSurface builds the picture a decode must equal. The global operator new is
 * replaced to record the largest single request in g_largestAllocation. A test resets that counter
 * just before the one call it measures.
 */
#include "io/bmp/bmp_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Records the largest single allocation, so a test can prove that a hostile
// header is refused before the decoder reserves memory for it.
namespace {
std::size_t g_largestAllocation = 0;
}  // namespace

// The size is recorded before malloc is tried, so a request too large to succeed still counts. A
// zero-byte request asks malloc for 1 byte so that a non-null pointer comes back; failure throws
// std::bad_alloc as operator new must.
void* operator new(std::size_t size) {
  if (size > g_largestAllocation) g_largestAllocation = size;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that the replaced operator new is malloc underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The sized form ignores the size and frees like the plain form, matching the malloc underneath
// operator new.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, low byte first, and only the low 16 bits are kept: 0x1234 becomes 0x34, 0x12.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so 54 is written as 36 00 00 00 in hex, the order every BMP field uses.
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Assembles a BMP file from its fields; each may be set to a broken value.
struct BmpFixture {
  BmpFixture(std::int32_t w, std::int32_t h, std::uint16_t bpp = 24)
      : width(w), height(h), bitsPerPixel(bpp) {}

  // 12 selects the core layout in Build; any other value is written into the field as given while
  // the 40-byte layout is still used, so 200 makes a file that claims a header it does not have.
  std::uint32_t headerSize = 40;
  std::int32_t width;
  std::int32_t height;
  std::uint16_t bitsPerPixel;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  std::vector<Color> palette;                // 4 bytes an entry, 3 with the 12-byte header
  std::vector<Bytes> rows;                   // in file order, padded here to 4 bytes
  std::size_t gap = 0;                       // junk bytes between the table and the rows
  std::optional<std::uint32_t> pixelOffset;  // defaults to where the rows really start

  // The layout is a 14-byte file header, the info header, the table, gap junk bytes, then rows.
  // With the 40-byte header and 4 entries the table ends at 14 + 40 + 4 * 4 = 70; with the core
  // header and 16 entries it ends at 14 + 12 + 16 * 3 = 74.
  Bytes Build() const {
    const bool core = headerSize == 12;
    const std::uint32_t tableEnd =
        14 + (core ? 12 : 40) + static_cast<std::uint32_t>(palette.size()) * (core ? 3 : 4);
    Bytes out = {'B', 'M'};
    Put32(out, 0);  // file size: ignored by the reader
    // Two reserved 16-bit fields, written as one zero word.
    Put32(out, 0);
    Put32(out, pixelOffset.value_or(tableEnd + static_cast<std::uint32_t>(gap)));
    Put32(out, headerSize);
    if (core) {
      // The core header holds 16-bit sides, so Put16 keeps only the low half: -3 is stored as
      // 0xFFFD.
      Put16(out, static_cast<std::uint32_t>(width));
      Put16(out, static_cast<std::uint32_t>(height));
      Put16(out, 1);
      Put16(out, bitsPerPixel);
    } else {
      Put32(out, static_cast<std::uint32_t>(width));
      Put32(out, static_cast<std::uint32_t>(height));
      Put16(out, 1);
      Put16(out, bitsPerPixel);
      Put32(out, compression);
      for (int i = 0; i < 3; ++i) Put32(out, 0);  // image size, resolution
      Put32(out, coloursUsed);
      Put32(out, 0);
    }
    // Entries are stored blue, green, red, so 0x112233 becomes 33 22 11. The fourth byte is set to
    // 0xEE rather than zero, so a reader that took it as a channel would show it.
    for (Color c : palette) {
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
      out.push_back(static_cast<std::uint8_t>(c >> 16));
      if (!core) out.push_back(0xEE);
    }
    // 0xAB junk makes it visible if the reader starts the rows inside the gap.
    out.insert(out.end(), gap, 0xAB);
    for (const Bytes& row : rows) {
      out.insert(out.end(), row.begin(), row.end());
      // A 5-byte row gets (4 - 1) % 4 = 3 zero bytes and a 4-byte row gets none.
      out.insert(out.end(), (4 - row.size() % 4) % 4, 0);
    }
    return out;
  }
};

// Row 0 is the top. The width comes from the first row via at(), which throws on an empty list;
// later rows are indexed unchecked and must be at least as long.
Surface MakeSurface(const std::vector<std::vector<Color>>& rowsTopFirst) {
  Surface s(static_cast<int>(rowsTopFirst.at(0).size()), static_cast<int>(rowsTopFirst.size()));
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = rowsTopFirst[y][x];
  }
  return s;
}

// at() throws on an index past the palette, so a mistyped case fails rather than reading junk.
std::vector<Color> Pick(const std::vector<Color>& palette, const std::vector<int>& indices) {
  std::vector<Color> out;
  for (int i : indices) out.push_back(palette.at(i));
  return out;
}

// The first argument is i, so for n up to 256 every entry differs and a wrong index picks a
// visibly wrong colour.
std::vector<Color> RampPalette(int n) {
  std::vector<Color> p;
  for (int i = 0; i < n; ++i) p.push_back(Rgb(i, 255 - i, (i * 37) & 0xFF));
  return p;
}

// Only BmpError is caught; any other exception escapes and fails the calling test, and a
// successful decode yields "(no error)", which contains none of the searched words.
std::string ErrorOf(const Bytes& file) {
  try {
    DecodeBmp(file);
  } catch (const BmpError& e) {
    return e.what();
  }
  return "(no error)";
}

// 5 pixels of 3 bytes give 15 bytes, padded to 16 per row. The file size is 54 + 2 * 16 = 86, the
// offset is 54, and the image size field is 32. The bottom row (0x010203...) is written first,
// each pixel blue first.
TEST(EncodeBmp24, WritesExactBytesBottomRowFirstWithPadding) {
  const Surface picture = MakeSurface({
      {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF},
      {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F},
  });
  // clang-format off
  const Bytes expected = {
      'B', 'M', 86, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
      40, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
      32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0,
      0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0,
  };
  // clang-format on
  EXPECT_EQ(EncodeBmp24(picture), expected);
}

TEST(DecodeBmp, ReadsEveryDepthWithEitherHeader) {
  struct Case {
    std::uint16_t bpp;
    std::vector<Color> palette;
    std::vector<Bytes> rows;  // bottom row first
    std::vector<Color> top, bottom;
  };
  const std::vector<Color> two = {0x112233, 0xAABBCC};
  const std::vector<Color> sixteen = RampPalette(16);
  const std::vector<Color> full = RampPalette(256);
  // Five pixels a row leave unused bits, nibbles and padding in every depth;
  // the unused bits are set so that reading them would show.
  const std::vector<Case> cases = {
      {1,
       two,
       {{0b1011'0111}, {0b0100'1111}},
       Pick(two, {0, 1, 0, 0, 1}),
       Pick(two, {1, 0, 1, 1, 0})},
      {4,
       sixteen,
       {{0x1F, 0x20, 0x3A}, {0xE5, 0x6C, 0x7F}},
       Pick(sixteen, {14, 5, 6, 12, 7}),
       Pick(sixteen, {1, 15, 2, 0, 3})},
      {8,
       full,
       {{0, 255, 128, 7, 200}, {1, 2, 3, 254, 100}},
       Pick(full, {1, 2, 3, 254, 100}),
       Pick(full, {0, 255, 128, 7, 200})},
      {24,
       {},
       {{0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D},
        {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD}},
       {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF},
       {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F}},
  };
  // Each depth is run under both headers. The core header changes the table entries to 3 bytes and
  // the sides to 16 bits.
  for (std::uint32_t headerSize : {40u, 12u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("header " + std::to_string(headerSize) + ", " + std::to_string(c.bpp) + " bpp");
      BmpFixture f(5, 2, c.bpp);
      f.headerSize = headerSize;
      f.palette = c.palette;
      f.rows = c.rows;
      // The first file row is the bottom. At 1 bpp, 0b1011'0111 gives indices 1,0,1,1,0, and its
      // last three set bits must be ignored.
      EXPECT_EQ(DecodeBmp(f.Build()), MakeSurface({c.top, c.bottom}));
    }
  }
}

TEST(DecodeBmp, ColoursUsedSizesTheTableAndIndicesPastItAreBlack) {
  const std::vector<Color> three = {0x102030, 0x405060, 0x708090};
  // The offset field is left invalid, so the rows are only found if the
  // table is taken to be exactly "colours used" entries long.
  BmpFixture f(5, 1, 8);
  f.coloursUsed = 3;
  f.pixelOffset = 0;
  f.palette = three;
  // With a 3-entry table the rows start at 14 + 40 + 3 * 4 = 66. Indices 3 and 255 lie past the
  // table and must come out black.
  f.rows = {{2, 0, 1, 3, 255}};
  EXPECT_EQ(DecodeBmp(f.Build()), MakeSurface({{0x708090, 0x102030, 0x405060, kBlack, kBlack}}));

  // 4-bit row 0x10, 0x2F holds nibbles 1, 0, 2, F, high nibble first. Only 0 and 1 are in the
  // 2-entry table, so the last two pixels are black.
  BmpFixture nibbles(4, 1, 4);
  nibbles.coloursUsed = 2;
  nibbles.palette = {0xFFFFFF, 0x00FF00};
  nibbles.rows = {{0x10, 0x2F}};
  EXPECT_EQ(DecodeBmp(nibbles.Build()), MakeSurface({{0x00FF00, 0xFFFFFF, kBlack, kBlack}}));

  // A 24-bit file may carry a table it does not use; the rows come after it.
  BmpFixture direct(1, 1);
  // The 2-entry table ends at 14 + 40 + 8 = 62, where the rows must be found. Bytes 30 20 10, blue
  // first, decode to 0x102030.
  direct.coloursUsed = 2;
  direct.pixelOffset = 0;
  direct.palette = {0x111111, 0x222222};
  direct.rows = {{0x30, 0x20, 0x10}};
  EXPECT_EQ(DecodeBmp(direct.Build()), MakeSurface({{0x102030}}));
}

TEST(DecodeBmp, PixelOffsetIsUsedOnlyWhenItIsValid) {
  struct Case {
    const char* name;
    std::size_t gap;
    std::optional<std::uint32_t> offset;
  };
  // 14 + 40 + 4 * 4 = 70 is where the colour table ends.
  const Case cases[] = {
      {"skips a gap", 8, std::nullopt}, {"zero", 0, 0},        {"inside the colour table", 0, 60},
      {"past the end", 0, 0xFFFFFFFF},  {"at the end", 0, 74},
  };
  // Only "skips a gap" has a valid offset, 70 + 8 = 78. The others point at 0, into the table,
  // past the file, or at 74, which is the file's end since the one 3-byte row padded to 4 ends
  // there, so the rows must be read from 70.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpFixture f(3, 1, 8);
    f.coloursUsed = 4;
    f.palette = {0xA00000, 0x00B000, 0x0000C0, 0xD0D0D0};
    f.rows = {{3, 1, 2}};
    f.gap = c.gap;
    f.pixelOffset = c.offset;
    // Indices 3, 1, 2 pick the fourth, second and third entries.
    EXPECT_EQ(DecodeBmp(f.Build()), MakeSurface({{0xD0D0D0, 0x00B000, 0x0000C0}}));
  }
}

// A height of -3 is written as 0xFFFFFFFD and means the first file row is the top. Blue byte 0x01
// decodes to 0x000001.
TEST(DecodeBmp, NegativeHeightMeansTopRowFirst) {
  BmpFixture f(1, -3);
  f.rows = {{0x01, 0, 0}, {0x02, 0, 0}, {0x03, 0, 0}};
  EXPECT_EQ(DecodeBmp(f.Build()), MakeSurface({{0x000001}, {0x000002}, {0x000003}}));
}

TEST(DecodeBmp, RejectsBrokenFilesNamingTheProblem) {
  // A 2x2 24-bit file of 54 + 2 * 8 = 70 bytes that decodes without error; each case breaks one
  // thing in it.
  const auto valid = [] {
    BmpFixture f(2, 2);
    f.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    return f;
  };
  const auto with = [&](auto change) {
    BmpFixture f = valid();
    change(f);
    return f.Build();
  };
  // Taken by value, so the cut leaves the caller's bytes alone.
  const auto cut = [](Bytes b, std::size_t size) {
    b.resize(size);
    return b;
  };
  // "MB" instead of "BM": every byte is right except the signature order.
  Bytes swapped = valid().Build();
  std::swap(swapped[0], swapped[1]);

  struct Case {
    const char* name;
    Bytes file;
    const char* word;
  };
  const Case cases[] = {
      {"empty", {}, "signature"},
      {"bad signature", swapped, "signature"},
      {"file header only", cut(valid().Build(), 14), "shorter"},
      {"cut inside the info header", cut(valid().Build(), 40), "shorter"},
      {"header size 200", with([](BmpFixture& f) { f.headerSize = 200; }), "200"},
      {"3 bpp", with([](BmpFixture& f) { f.bitsPerPixel = 3; }), "bit depth"},
      {"header size 0", with([](BmpFixture& f) { f.headerSize = 0; }), "header size"},
      {"width 0", with([](BmpFixture& f) { f.width = 0; }), "width"},
      {"negative width", with([](BmpFixture& f) { f.width = -2; }), "width"},
      {"core width 0", with([](BmpFixture& f) {
         f.headerSize = 12;
         f.width = 0;
       }),
       "width"},
      {"height 0", with([](BmpFixture& f) { f.height = 0; }), "height"},
      {"core height 0", with([](BmpFixture& f) {
         f.headerSize = 12;
         f.height = 0;
       }),
       "height"},
      {"too wide", with([](BmpFixture& f) { f.width = kMaxBmpSide + 1; }), "too large"},
      {"too tall", with([](BmpFixture& f) { f.height = kMaxBmpSide + 1; }), "too large"},
      {"too tall top-down", with([](BmpFixture& f) { f.height = -kMaxBmpSide - 1; }), "too large"},
      {"most negative height", with([](BmpFixture& f) { f.height = INT_MIN; }), "too large"},
      {"core too wide", with([](BmpFixture& f) {
         f.headerSize = 12;
         f.width = 20000;
       }),
       "too large"},
      {"0 bpp", with([](BmpFixture& f) { f.bitsPerPixel = 0; }), "bit depth"},
      {"run-length", with([](BmpFixture& f) { f.compression = 1; }), "compression"},
      {"bit fields", with([](BmpFixture& f) { f.compression = 3; }), "compression"},
      {"core 4 bpp with a short table", with([](BmpFixture& f) {
         f.headerSize = 12;
         f.bitsPerPixel = 4;
         f.palette = RampPalette(15);
         // With no rows the file ends after the 15 three-byte entries, one short of the 16 a 4-bit
         // index can reach.
         f.rows.clear();
       }),
       "colour table"},
      {"one row of two", cut(valid().Build(), valid().Build().size() - 8), "pixel rows"},
      {"core header, rows cut", cut(with([](BmpFixture& f) { f.headerSize = 12; }), 14 + 12 + 10),
       "pixel rows"},
  };
  // The 14-byte cut has a whole file header, and the 40-byte cut stops inside the info header.
  // "one row of two" drops the last 8-byte padded row. "core header, rows cut" keeps 10 of the 16
  // row bytes after the 26 header bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = ErrorOf(c.file);
    EXPECT_NE(message.find(c.word), std::string::npos) << message;
    // ASSERT stops the case before back(), which must not be called on an empty string.
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message.back(), '.') << "the error box adds the full stop";
  }
}

// A header passes the size check only if a surface of that size could be made, so a decoder that
// allocated before checking that the rows are present would reserve far more than 4096 bytes here.
TEST(DecodeBmp, RefusesHugeHeadersBeforeAllocating) {
  struct Case {
    const char* name;
    std::int32_t width, height;
    std::uint16_t bpp;
    const char* word;
  };
  const Case cases[] = {
      {"3,000,000 x 2,000,000", 3'000'000, 2'000'000, 24, "too large"},
      {"largest side, 24 bpp", kMaxBmpSide, kMaxBmpSide, 24, "pixel rows"},
      {"largest side top-down, 1 bpp", kMaxBmpSide, -kMaxBmpSide, 1, "pixel rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpFixture f(c.width, c.height, c.bpp);
    // 1 bpp needs a two-entry table for the header to be valid, so the refusal must come from the
    // missing rows.
    if (c.bpp == 1) f.palette = {kBlack, kWhite};
    f.rows = {{1, 2, 3, 4, 5, 6}};
    const Bytes file = f.Build();
    // Reset after Build, so the file's own vector does not count; only allocations made inside the
    // decode are measured.
    g_largestAllocation = 0;
    const std::string message = ErrorOf(file);
    EXPECT_LT(g_largestAllocation, 4096u);
    EXPECT_NE(message.find(c.word), std::string::npos) << message;
  }
}

// A fixed seed makes every run draw the same pictures, so a failure can be repeated.
TEST(BmpCodec, RandomPicturesLandOnTheRightBytesAndRoundTrip) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<Color> colour(0, 0xFFFFFF);
  // Widths around 4, 16 and 32 pixels reach every block size of the 24-bit
  // row converters and each of their tails.
  for (int width : {1, 2, 3, 4, 5, 7, 15, 16, 17, 31, 32, 33, 47, 48, 55, 64, 100}) {
    SCOPED_TRACE("width " + std::to_string(width));
    const int height = 3;
    Surface picture(width, height);
    Bytes expectedRows;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.Row(y)[x] = colour(random);
    }
    // Expected bytes are built independently: bottom row first, each colour blue, green, red.
    for (int y = height - 1; y >= 0; --y) {
      for (int x = 0; x < width; ++x) {
        const Color c = picture.Row(y)[x];
        expectedRows.insert(expectedRows.end(),
                            {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                             static_cast<std::uint8_t>(c >> 16)});
      }
      // Rows are appended one at a time and each is padded, so rounding the total rounds only the
      // newest row: width 5 gives 15 bytes, padded to 16.
      expectedRows.resize((expectedRows.size() + 3) / 4 * 4, 0);
    }
    const Bytes file = EncodeBmp24(picture);
    // 54 is the 14-byte file header plus the 40-byte info header, with no table at 24 bits.
    ASSERT_EQ(file.size(), 54 + expectedRows.size());
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), expectedRows);
    EXPECT_EQ(DecodeBmp(file), picture);
  }
}

// Every file the fuzzer was seeded with or has found must be refused cleanly
// or read, and whatever is read must survive a round trip.
TEST(DecodeBmp, FuzzCorpusNeitherCrashesNorLeaksOtherErrors) {
  // Counting the files makes an empty or missing corpus fail instead of passing with nothing read.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUORVEL_FUZZ_CORPUS)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      const Surface picture = DecodeBmp(file);
      // A decoded picture is re-encoded at 24 bits and must decode to the same pixels; only
      // BmpError may leave DecodeBmp.
      EXPECT_EQ(DecodeBmp(EncodeBmp24(picture)), picture);
    } catch (const BmpError&) {
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace quorvel
