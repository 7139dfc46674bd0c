/*
 * Exports frames to picture files and reads each result back with Pillow: animations as GIF or
 * WebP, and a single sheet or a side-by-side sprite strip as PNG, GIF, WebP or BMP. Frame and
 * Frames build fixed six-colour test surfaces. ExpectPixels compares what Pillow shows with the
 * source enlarged by the scale, and it is the check the parameterised suites share. The remaining
 * tests cover the GIF colour table and its 256-colour limit, how the extension picks the format
 * and which exports it refuses, the size limit, and that a failed export leaves an existing file
 * untouched.
 */
#include "io/export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "file_size_limit.h"
#include "io/gif/gif_codec.h"
#include "ordinary_user.h"
#include "pillow_reader.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// Six colours, black among them, laid out differently in every frame, so
// that a pixel black in one frame has a colour in the frame before.
constexpr Color kColours[] = {kBlack, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456};

// The colour index is (x * 7 + y * 3 + k * 5) % 6, and no term is negative. Because 5 is -1 modulo
// 6, every pixel moves back one colour from frame to frame. Pixel (0, 0), for example, is kBlack
// in frame 0, 0x123456 in frame 1 and 0xFFFFFF in frame 2.
Surface Frame(int k, int width = 32, int height = 32) {
  Surface frame(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) frame.SetPixel(x, y, kColours[(x * 7 + y * 3 + k * 5) % 6]);
  }
  return frame;
}

// Frame k comes from Frame(k) at the default 32 by 32, so any two consecutive frames differ at
// every pixel.
std::vector<Surface> Frames(int count) {
  std::vector<Surface> frames;
  for (int k = 0; k < count; ++k) frames.push_back(Frame(k));
  return frames;
}

// Every pixel of what Pillow shows against the source enlarged by the test's
// own loop; a transparent pixel's colour does not count.
void ExpectPixels(const PillowFrame& shown, const Surface& source, int scale, bool transparent) {
  // These asserts stop only this helper, which returns void, and they keep the rgba indexing below
  // within the buffer.
  ASSERT_EQ(shown.width, source.Width() * scale);
  ASSERT_EQ(shown.height, source.Height() * scale);
  ASSERT_EQ(shown.rgba.size(), std::size_t{4} * shown.width * shown.height);
  // Reporting stops after five wrong pixels, so that a badly wrong picture does not flood the log.
  int wrong = 0;
  for (int y = 0; y < shown.height && wrong < 5; ++y) {
    for (int x = 0; x < shown.width && wrong < 5; ++x) {
      // Integer division maps each enlarged pixel back to its source pixel: with scale 3, shown
      // columns 0 to 2 all come from source column 0.
      const Color colour = source.GetPixel(x / scale, y / scale);
      // Only black becomes transparent, and only when the case asks for transparency.
      const int alpha = transparent && colour == kBlack ? 0 : 255;
      // Rows are stored one after another, four bytes a pixel; the row is widened to size_t before
      // the multiplication.
      const std::uint8_t* p = &shown.rgba[4 * (static_cast<std::size_t>(y) * shown.width + x)];
      const Color got = Rgb(p[0], p[1], p[2]);
      // The colour is compared only where the pixel is opaque.
      if (p[3] != alpha || (alpha != 0 && got != colour)) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got << " alpha "
                      << std::dec << int{p[3]} << ", expected " << std::hex << colour << " alpha "
                      << std::dec << alpha;
        ++wrong;
      }
    }
  }
}

// The GIF cases expect 130 ms a frame and the WebP cases expect 128 ms.
struct AnimationCase {
  std::string extension;
  int scale;
  bool transparent;
  int duration;  // milliseconds a frame, as the reader sees it
};

class ExportAnimation : public ::testing::TestWithParam<AnimationCase> {};

// Pillow reports loop 0 for an animation that repeats without end.
TEST_P(ExportAnimation, PlaysEveryFrameForeverAtTheStripsPace) {
  const AnimationCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder / ("anim" + c.extension);
  const std::vector<Surface> frames = Frames(3);

  ExportPictureFile(frames, ExportWhat::Animation, {c.scale, c.transparent, {}}, path);

  const PillowPicture shown = ReadWithPillow(path);
  EXPECT_EQ(shown.loop, 0);
  // This is an ASSERT so that the loop never indexes past the frames Pillow returned.
  ASSERT_EQ(shown.frames.size(), 3u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Failures are labelled with the frame number counted from 1.
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(shown.frames[i].duration, c.duration);
    ExpectPixels(shown.frames[i], frames[i], c.scale, c.transparent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExportAnimation,
    ::testing::Values(AnimationCase{".gif", 1, false, 130}, AnimationCase{".gif", 3, true, 130},
                      AnimationCase{".gif", 3, false, 130}, AnimationCase{".webp", 1, true, 128},
                      AnimationCase{".webp", 3, false, 128}, AnimationCase{".webp", 3, true, 128}),
    [](const auto& info) {
      // substr(1) drops the dot, so {".gif", 3, true} is named "gif_scale3_transparent". Each case
      // must get a distinct name.
      return info.param.extension.substr(1) + "_scale" + std::to_string(info.param.scale) +
             (info.param.transparent ? "_transparent" : "_opaque");
    });

struct StillCase {
  std::string extension;
  int scale;
  bool transparent;
  std::string mode;  // Pillow's mode of the picture as stored
};

class ExportStill : public ::testing::TestWithParam<StillCase> {};

TEST_P(ExportStill, WritesTheSheetAsOnePicture) {
  const StillCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder / ("sheet" + c.extension);
  // The 40 by 24 sheet is not square, so a swapped width and height would fail the size asserts.
  const Surface sheet = Frame(1, 40, 24);

  // {&sheet, 1} passes a one-element range made from a pointer and a count.
  ExportPictureFile({&sheet, 1}, ExportWhat::Sheet, {c.scale, c.transparent, {}}, path);

  const PillowPicture shown = ReadWithPillow(path);
  ASSERT_EQ(shown.frames.size(), 1u);
  // The stored mode is "RGBA" for transparent PNG and WebP, "RGB" for opaque PNG, WebP and BMP,
  // and "P" for GIF.
  EXPECT_EQ(shown.frames[0].mode, c.mode);
  ExpectPixels(shown.frames[0], sheet, c.scale, c.transparent);
}

TEST_P(ExportStill, WritesTheFramesSideBySideAsASpriteStrip) {
  const StillCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder / ("strip" + c.extension);
  const std::vector<Surface> frames = Frames(3);
  // Column x of the strip comes from frame x / 32, at column x % 32: x = 40, for example, is
  // column 8 of frame 1.
  Surface expected(96, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 96; ++x) expected.SetPixel(x, y, frames[x / 32].GetPixel(x % 32, y));
  }

  ExportPictureFile(frames, ExportWhat::SpriteStrip, {c.scale, c.transparent, {}}, path);

  const PillowPicture shown = ReadWithPillow(path);
  ASSERT_EQ(shown.frames.size(), 1u);
  ExpectPixels(shown.frames[0], expected, c.scale, c.transparent);
}

// ".PNG" shows that an upper-case extension is accepted as well.
INSTANTIATE_TEST_SUITE_P(
    Formats, ExportStill,
    ::testing::Values(StillCase{".png", 1, false, "RGB"}, StillCase{".png", 3, true, "RGBA"},
                      StillCase{".PNG", 3, false, "RGB"}, StillCase{".gif", 3, true, "P"},
                      StillCase{".gif", 1, false, "P"}, StillCase{".webp", 3, true, "RGBA"},
                      StillCase{".webp", 1, false, "RGB"}, StillCase{".bmp", 3, false, "RGB"}),
    [](const auto& info) {
      // Test names are case-sensitive, so ".PNG" gives "PNG_scale3_opaque" next to the "png_…"
      // cases.
      return info.param.extension.substr(1) + "_scale" + std::to_string(info.param.scale) +
             (info.param.transparent ? "_transparent" : "_opaque");
    });

// The global colour table holds the colours used, padded to a power of two:
// its size is in the low bits of the screen descriptor's packed byte.
TEST(ExportGif, KeepsAGlobalTableOfTheColoursUsedAndRefusesMoreThan256) {
  TempFolder folder;
  const std::string path = folder / "few.gif";
  const std::vector<Surface> frames = Frames(2);
  ExportPictureFile(frames, ExportWhat::Animation, {}, path);
  const Bytes file = ReadBytes(path);
  // A GIF starts with the 6-byte signature and the 7-byte logical screen descriptor, whose packed
  // byte is file[10].
  ASSERT_GT(file.size(), 13u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
  EXPECT_TRUE(file[10] & 0x80) << "no global colour table";
  // A value of n in the low three bits means 2 << n entries: six colours need n = 2, which gives 8
  // entries.
  EXPECT_EQ(2 << (file[10] & 7), 8) << "six colours take a table of eight";

  Surface many(32, 32);
  // The red value i % 256 gives exactly 256 distinct colours, each used four times, and black is
  // one of them.
  for (int i = 0; i < 1024; ++i) many.SetPixel(i % 32, i / 32, Rgb(i % 256, 0, 0));
  const std::string exact = folder / "256.gif";
  ExportPictureFile({&many, 1}, ExportWhat::Sheet, {}, exact);
  ExpectPixels(ReadWithPillow(exact).frames.at(0), many, 1, false);

  // Pixel (31, 31) was red 255, which pixels 255, 511 and 767 still hold. Replacing it with a new
  // colour therefore makes 257 colours.
  many.SetPixel(31, 31, 0x010203);
  const std::string refused = folder / "257.gif";
  EXPECT_THROW(ExportPictureFile({&many, 1}, ExportWhat::Sheet, {}, refused), GifError);
  // The refused export must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(refused));
}

struct RefusalCase {
  std::string name;
  ExportWhat what;
  bool transparent;
  std::string message;
};

// Each case must throw ExportRefused with the given text and leave no file. "png" has no dot, and
// ".BMP" is recognised in upper case.
TEST(ExportFormat, FollowsTheExtensionAndRefusesWhatItCannotHold) {
  const RefusalCase cases[] = {
      {"x.jpg", ExportWhat::Sheet, false, "the name must end in .png, .gif, .webp or .bmp"},
      {"png", ExportWhat::Sheet, false, "the name must end in .png, .gif, .webp or .bmp"},
      {"x.png", ExportWhat::Animation, false, "An animation cannot be exported as a PNG file"},
      {"x.BMP", ExportWhat::Animation, false, "An animation cannot be exported as a BMP file"},
      {"x.bmp", ExportWhat::SpriteStrip, true, "A BMP file cannot hold transparency"},
  };
  TempFolder folder;
  const std::vector<Surface> frames = Frames(2);
  for (const RefusalCase& c : cases) {
    const std::string path = folder / c.name;
    try {
      ExportPictureFile(frames, c.what, {1, c.transparent, {}}, path);
      ADD_FAILURE() << c.name << " was written";
    } catch (const ExportRefused& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
  }
  // The extension is matched case-insensitively, and the dot in the folder name "a.b" is ignored.
  EXPECT_EQ(ExportFormatOf("a.b/x.WebP"), ExportFormat::Webp);
  EXPECT_EQ(ExportFormatOf("x.gif"), ExportFormat::Gif);
  // Only the last extension counts, so ".txt" after ".gif" names no export format.
  EXPECT_EQ(ExportFormatOf("x.gif.txt"), std::nullopt);
}

TEST(ExportSize, RefusesAPictureLargerThanCanBeWritten) {
  TempFolder folder;
  const Surface sheet(1100, 1);
  const std::string path = folder / "wide.png";
  // A 1100-pixel sheet at scale 15 would be 16500 pixels wide and is refused. At scale 14 it is
  // 15400 pixels wide and is written.
  EXPECT_THROW(ExportPictureFile({&sheet, 1}, ExportWhat::Sheet, {15, false, {}}, path),
               std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(path));
  ExportPictureFile({&sheet, 1}, ExportWhat::Sheet, {14, false, {}}, path);
  EXPECT_EQ(ReadWithPillow(path).frames.at(0).width, 15400);
}

// A failed export leaves the file that was there byte for byte: a read-only
// file, a full disk, a picture the format cannot hold.
TEST(ExportFailure, LeavesAnExistingFileAsItWas) {
  TempFolder folder;
  const std::vector<Surface> frames = Frames(2);
  const Bytes old{'o', 'l', 'd'};
  const std::string readOnly = folder / "read-only.gif";
  const std::string full = folder / "full.webp";
  const std::string many = folder / "many.gif";
  // Each target starts as the three bytes "old", so any change to it shows.
  for (const std::string& path : {readOnly, full, many}) WriteBytes(path, old);
  ::chmod(readOnly.c_str(), 0444);
  ::chmod(folder.Path().c_str(), 0777);
  Surface colourful(32, 32);
  // These colours are chosen so that the GIF export of this sheet throws GifError.
  for (int i = 0; i < 1024; ++i) colourful.SetPixel(i % 32, i / 32, Rgb(i, i / 4, 7));

  // Root ignores permission bits, so the write to the read-only file is tried as an ordinary user.
  AsOrdinaryUser([&] {
    EXPECT_THROW(ExportPictureFile(frames, ExportWhat::Animation, {}, readOnly),
                 std::runtime_error);
  });
  // The 64-byte file size limit makes the WebP write run out of room, as it would on a full disk.
  WithFileSizeLimit(64, [&] {
    EXPECT_THROW(ExportPictureFile(frames, ExportWhat::Animation, {}, full), std::runtime_error);
  });
  EXPECT_THROW(ExportPictureFile({&colourful, 1}, ExportWhat::Sheet, {}, many), GifError);
  for (const std::string& path : {readOnly, full, many}) EXPECT_EQ(ReadBytes(path), old) << path;
  // Only the three original names remain, so no failed export left another file in the folder.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"full.webp", "many.gif", "read-only.gif"}));
}

}  // namespace
}  // namespace quorvel::testing
