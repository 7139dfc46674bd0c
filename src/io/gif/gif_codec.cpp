/*
 * Encodes frames as a GIF held in memory using giflib. EncodeGif indexes all frames into one
 * shared colour list, writes it as the global table, and then streams the file through Append into
 * the vector given as UserData. Each frame gets an optional graphic control extension, then a
 * full-screen image descriptor and its rows, each enlarged by EnlargeRow and written scale times.
 * giflib results pass through Check, so any GIF_ERROR becomes a GifError, and the Writer handle
 * closes the file if an exception leaves EncodeGif.
 */
#include "io/gif/gif_codec.h"

#include <gif_lib.h>

#include <array>
#include <memory>
#include <string>

#include "io/common/enlarge.h"
#include "io/gif/gif_colours.h"

namespace quorvel {

namespace {

using gif::IndexedFrames;

// A null text from GifErrorString gives the word "failed".
[[noreturn]] void Fail(int error) {
  const char* text = GifErrorString(error);
  throw GifError(std::string("GIF writer: ") + (text != nullptr ? text : "failed"));
}

// Used when EncodeGif leaves early; the close's own error code is discarded.
struct CloseWriter {
  void operator()(GifFileType* file) const {
    int error = 0;
    EGifCloseFile(file, &error);
  }
};
using Writer = std::unique_ptr<GifFileType, CloseWriter>;

struct FreeMap {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

int Append(GifFileType* file, const GifByteType* data, int length) {
  // Every chunk is taken whole, so the returned length always equals the one asked.
  auto* out = static_cast<std::vector<std::uint8_t>*>(file->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

void Check(GifFileType* file, int result) {
  if (result == GIF_ERROR) Fail(file->Error);
}

// The global table, padded to the power of two a GIF table must have.
std::unique_ptr<ColorMapObject, FreeMap> ColourTable(const std::vector<Color>& colours) {
  // GifBitSize gives the bits the count needs, so 5 colours give 3 bits and an 8-entry table whose
  // last 3 entries stay black.
  const int size = 1 << GifBitSize(static_cast<int>(colours.size()));
  std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // A Color is read as 0xRRGGBB: red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
    entries[i] = GifColorType{static_cast<GifByteType>(colours[i] >> 16),
                              static_cast<GifByteType>(colours[i] >> 8),
                              static_cast<GifByteType>(colours[i])};
  }
  std::unique_ptr<ColorMapObject, FreeMap> map(GifMakeMapObject(size, entries.data()));
  if (!map) throw std::bad_alloc();
  return map;
}

// The application extension that makes viewers play the frames forever.
void PutLoopForever(GifFileType* file) {
  static constexpr GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static constexpr GifByteType kLoopCount[] = {1, 0, 0};  // sub-block 1, count 0: forever
  Check(file, EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE));
  Check(file, EGifPutExtensionBlock(file, sizeof kName, kName));
  Check(file, EGifPutExtensionBlock(file, sizeof kLoopCount, kLoopCount));
  Check(file, EGifPutExtensionTrailer(file));
}

// Every frame is whole; with a transparent index each is cleared away before
// the next, so that a transparent pixel never shows the frame before it.
void PutFrameControl(GifFileType* file, const GifSettings& settings,
                     std::optional<int> transparent, std::size_t frame) {
  // A still picture without a transparent index gets no control block at all.
  if (!settings.animated && !transparent) return;
  GraphicsControlBlock control{};
  control.DisposalMode = transparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  // durations is indexed by frame; EncodeGif has checked that it holds one entry per frame when
  // animated.
  control.DelayTime = settings.animated ? GifDelay(settings.durations[frame]) : 0;
  control.TransparentColor = transparent ? *transparent : NO_TRANSPARENT_COLOR;
  std::array<GifByteType, 4> bytes{};
  EGifGCBToExtension(&control, bytes.data());
  Check(file, EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, bytes.size(), bytes.data()));
}

void PutFrame(GifFileType* file, const std::vector<std::uint8_t>& indices, int width, int height,
              int scale) {
  // Every frame covers the whole screen from 0,0 and uses the global table, since no local map is
  // passed.
  Check(file, EGifPutImageDesc(file, 0, 0, width * scale, height * scale, false, nullptr));
  // One buffer of width times scale indices is filled once per source row and written scale times:
  // width 3 at scale 2 writes each 6-index row twice.
  std::vector<GifPixelType> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(scale));
  for (int y = 0; y < height; ++y) {
    EnlargeRow(indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
               width, scale, row.data());
    for (int copy = 0; copy < scale; ++copy) {
      Check(file, EGifPutLine(file, row.data(), static_cast<int>(row.size())));
    }
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeGif(std::span<const Surface> frames, const GifSettings& settings) {
  if (frames.empty()) throw GifError("GIF writer: no frames");
  if (settings.animated && settings.durations.size() != frames.size()) {
    throw GifError("GIF writer: not one duration for each frame");
  }
  const int width = frames.front().Width();
  const int height = frames.front().Height();
  const IndexedFrames indexed = gif::IndexFrames(frames);
  // IndexOf finds black only when some pixel is black, so a picture without black gets no
  // transparent index.
  const std::optional<int> transparent =
      settings.transparentBlack ? indexed.IndexOf(kBlack) : std::nullopt;
  const auto table = ColourTable(indexed.colours);

  std::vector<std::uint8_t> out;
  int error = 0;
  Writer file(EGifOpen(&out, Append, &error));
  if (!file) Fail(error);
  EGifSetGifVersion(file.get(), true);
  // The screen has the enlarged size, a colour resolution of the table's bit depth and background
  // index 0.
  Check(file.get(), EGifPutScreenDesc(file.get(), width * settings.scale, height * settings.scale,
                                      table->BitsPerPixel, 0, table.get()));
  if (settings.animated) PutLoopForever(file.get());
  for (std::size_t i = 0; i < indexed.frames.size(); ++i) {
    PutFrameControl(file.get(), settings, transparent, i);
    PutFrame(file.get(), indexed.frames[i], width, height, settings.scale);
  }
  // Closing writes the trailer; the writer is freed either way.
  if (EGifCloseFile(file.release(), &error) == GIF_ERROR) Fail(error);
  return out;
}

}  // namespace quorvel
