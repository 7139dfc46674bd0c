// Export of the strip's nine frames at scale 16 (512 x 512 a frame) against
// the library alone writing the same frames already enlarged and indexed:
// giflib for GIF, libwebp's animation encoder for WebP. What export adds
// (enlarging, the colour table, transparency) must stay within half again.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "bench_editor.h"
#include "figures.h"
#include "core/frame_durations.h"
#include "io/export.h"
#include "io/gif/gif_codec.h"
#include "io/webp/webp_codec.h"

namespace quorvel::bench {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kFrames = 9;
constexpr int kScale = 16;
// Frames are 32 x 32, so each exported frame is 32 x 16 = 512 pixels a side.
constexpr int kSide = 32 * kScale;
const ExportSettings kSettings{kScale, true, {}};

// Dot-art frames: a black ground with runs of 1 to 6 pixels of 16 colours,
// each frame its own.
std::vector<Surface> Frames() {
  // A fixed seed gives the same frames on every call, which the byte comparison in CheckSameBytes
  // needs.
  std::mt19937 random(9);
  std::array<Color, 16> colours{};
  for (Color& c : colours) c = random() & 0xFFFFFF;
  // Entry 0 is the black ground, so a run may also draw black from the table.
  colours[0] = kBlack;
  std::vector<Surface> frames;
  for (int k = 0; k < kFrames; ++k) {
    Surface& frame = frames.emplace_back(32, 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32;) {
        // About one run in three takes a random colour of the table; the rest are black.
        const Color c = random() % 3 == 0 ? colours[random() % 16] : kBlack;
        // The inner loop advances x, and the run is clipped at the row's end: at x = 30 with a
        // drawn length of 6, end = min(32, 36) = 32.
        for (int end = std::min(32, x + 1 + static_cast<int>(random() % 6)); x < end; ++x) {
          frame.SetPixel(x, y, c);
        }
      }
    }
  }
  return frames;
}

// The frames as the libraries take them, made once outside the clock: the
// colours in order of first use, the enlarged indices and ARGB words.
struct Prepared {
  std::vector<Surface> frames = Frames();
  std::vector<Color> colours;
  int transparent = -1;
  std::vector<std::vector<GifPixelType>> indices;
  std::vector<std::vector<std::uint32_t>> argb;

  // Each enlarged pixel (x, y) takes the source pixel (x / 16, y / 16); pixel (100, 37), for
  // example, reads source pixel (6, 2).
  Prepared() {
    for (const Surface& frame : frames) {
      std::vector<GifPixelType>& index = indices.emplace_back();
      std::vector<std::uint32_t>& words = argb.emplace_back();
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const Color c = frame.GetPixel(x / kScale, y / kScale);
          // The table grows in order of first use across all frames; the second find gives the
          // index of a colour just appended.
          const auto found = std::find(colours.begin(), colours.end(), c);
          if (found == colours.end()) colours.push_back(c);
          index.push_back(static_cast<GifPixelType>(std::find(colours.begin(), colours.end(), c) -
                                                    colours.begin()));
          // Black becomes the fully transparent word 0; every other colour is opaque.
          words.push_back(c == kBlack ? 0u : 0xFF000000u | c);
        }
      }
    }
    // The GIF's transparent index is black's place in the table.
    transparent = static_cast<int>(std::find(colours.begin(), colours.end(), kBlack) -
                                   colours.begin());
  }
};

// Built on the first call, which CheckSameBytes makes before any timed loop.
const Prepared& Input() {
  static const Prepared prepared;
  return prepared;
}

// giflib's output callback: appends the bytes to the buffer given to EGifOpen and reports all of
// them written.
int AppendGif(GifFileType* file, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(file->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// giflib alone: the same file export writes, from ready indices.
Bytes GifLibAlone(const Prepared& in) {
  Bytes out;
  int error = 0;
  GifFileType* file = EGifOpen(&out, AppendGif, &error);
  // Selects GIF89, which the application and graphics control extensions need.
  EGifSetGifVersion(file, true);
  // The table is rounded up to a power of two and its extra entries stay black: 9 colours take 4
  // bits, so 16 entries.
  const int size = 1 << GifBitSize(static_cast<int>(in.colours.size()));
  std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < in.colours.size(); ++i) {
    // A Color holds red, green and blue in its bits 16 to 23, 8 to 15 and 0 to 7.
    entries[i] = {static_cast<GifByteType>(in.colours[i] >> 16),
                  static_cast<GifByteType>(in.colours[i] >> 8),
                  static_cast<GifByteType>(in.colours[i])};
  }
  ColorMapObject* map = GifMakeMapObject(size, entries.data());
  EGifPutScreenDesc(file, kSide, kSide, map->BitsPerPixel, 0, map);
  // The NETSCAPE2.0 application extension with a loop count of 0 makes the animation repeat
  // forever.
  static constexpr GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static constexpr GifByteType kLoop[] = {1, 0, 0};
  EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(file, sizeof kName, kName);
  EGifPutExtensionBlock(file, sizeof kLoop, kLoop);
  EGifPutExtensionTrailer(file);
  for (const std::vector<GifPixelType>& frame : in.indices) {
    // Each frame is disposed to the background and has the default duration and the transparent
    // index.
    GraphicsControlBlock control{DISPOSE_BACKGROUND, false, GifDelay(kDefaultFrameDuration),
                                 in.transparent};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    // A full-frame descriptor, not interlaced, with no local table, so the global table applies.
    EGifPutImageDesc(file, 0, 0, kSide, kSide, false, nullptr);
    for (int y = 0; y < kSide; ++y) {
      // Row y of the index buffer starts at y * kSide.
      EGifPutLine(file, const_cast<GifPixelType*>(frame.data()) + y * kSide, kSide);
    }
  }
  EGifCloseFile(file, &error);
  GifFreeMapObject(map);
  return out;
}

// libwebp alone: its animation encoder with export's settings on ready ARGB.
Bytes WebpAlone(const Prepared& in) {
  WebPAnimEncoderOptions options;
  WebPAnimEncoderOptionsInit(&options);
  // A loop count of 0 repeats forever, as in the GIF.
  options.anim_params.loop_count = 0;
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(kSide, kSide, &options);
  WebPConfig config;
  WebPConfigInit(&config);
  // Export's lossless level, so both paths produce the same bytes.
  WebPConfigLosslessPreset(&config, kWebpLosslessLevel);
  int timestamp = 0;
  for (const std::vector<std::uint32_t>& frame : in.argb) {
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = kSide;
    picture.height = kSide;
    picture.argb = const_cast<std::uint32_t*>(frame.data());
    picture.argb_stride = kSide;
    WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
    timestamp += kDefaultFrameDuration;
  }
  // The closing null frame ends the animation; its timestamp gives the last frame its duration.
  WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
  WebPData data;
  WebPDataInit(&data);
  WebPAnimEncoderAssemble(encoder, &data);
  // Copied out before WebPDataClear releases the encoder's buffer.
  Bytes out(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  WebPAnimEncoderDelete(encoder);
  return out;
}

Bytes Export(ExportFormat format) {
  // Starts from the 32 x 32 frames, so the enlarging happens inside the timed call.
  return EncodeExport(Input().frames, ExportWhat::Animation, format, kSettings);
}

// The library alone must write the very bytes export writes, or the
// comparison would not be like for like.
void CheckSameBytes() {
  // The static runs the check once per process, before whichever benchmark comes first; Require
  // aborts on any difference.
  static const bool checked = [] {
    Require(Export(ExportFormat::Gif) == GifLibAlone(Input()), "GIF export against giflib alone");
    Require(Export(ExportFormat::Webp) == WebpAlone(Input()), "WebP export against libwebp alone");
    return true;
  }();
  (void)checked;
}

void ExportAnimation(benchmark::State& state, ExportFormat format) {
  CheckSameBytes();
  for (auto _ : state) {
    Bytes file = Export(format);
    benchmark::DoNotOptimize(file.data());
  }
}

void LibraryAlone(benchmark::State& state, Bytes (*encode)(const Prepared&)) {
  CheckSameBytes();
  const Prepared& in = Input();
  for (auto _ : state) {
    Bytes file = encode(in);
    benchmark::DoNotOptimize(file.data());
  }
}

bool Register() {
  benchmark::RegisterBenchmark("ExportGif9x16", ExportAnimation, ExportFormat::Gif)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GifLibAlone9x16", LibraryAlone, GifLibAlone)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ExportWebp9x16", ExportAnimation, ExportFormat::Webp)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("WebpAlone9x16", LibraryAlone, WebpAlone)
      ->Unit(benchmark::kMillisecond);
  // A ratio of 1.5 lets export take at most half again the library's time.
  return AddFigures(Section::kExport, {{"ExportGif9x16", "GifLibAlone9x16", 1.5},
                                       {"ExportWebp9x16", "WebpAlone9x16", 1.5}});
}

// Runs at static initialisation, before main, registering the benchmarks and their figures.
const bool kRegistered = Register();

}  // namespace

}  // namespace quorvel::bench
