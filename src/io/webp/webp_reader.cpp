/*
 * Decodes the first frames of a WebP file through libwebp's animation decoder, which builds each
 * frame onto a full canvas. CheckCanvas reads only the header, so oversized canvases are refused
 * before the decoder is made. DecodeWebpAnimation then pulls the canvases one by one, crops each
 * to the top-left square with TopLeft, and turns end times into durations. Any libwebp failure, a
 * file yielding no frames included, is reported as a damaged file.
 */
#include "io/webp/webp_reader.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>
#include <string>

#include "io/common/over_black.h"
#include "io/common/picture_error.h"

namespace quorvel {

namespace {

struct DeleteDecoder {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};
using Decoder = std::unique_ptr<WebPAnimDecoder, DeleteDecoder>;

[[noreturn]] void Damaged() {
  throw PictureError("the WebP file is damaged or cut short");
}

// The canvas's size, checked before libwebp allocates anything for it.
void CheckCanvas(std::span<const std::uint8_t> bytes) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) Damaged();
  // Multiplying in 64 bits keeps large sides from overflowing: 4096 x 4096 is exactly the limit
  // and passes, while 4097 x 4096 does not.
  const std::int64_t pixels = std::int64_t{features.width} * features.height;
  if (pixels > kMaxWebpCanvasPixels) {
    throw PictureError("The animation is too large (" + std::to_string(features.width) +
                       " \u00d7 " + std::to_string(features.height) + " pixels; at most " +
                       std::to_string(kMaxWebpCanvasPixels) + " in all)");
  }
}

// The side x side square at the top-left of a canvas of RGBA bytes.
Surface TopLeft(const std::uint8_t* rgba, int canvasWidth, int canvasHeight, int side) {
  Surface square(side, side);
  // The square is clipped to the canvas; where the square is larger than the canvas, the pixels
  // outside it stay as the new Surface has them.
  for (int y = 0; y < side && y < canvasHeight; ++y) {
    const std::uint8_t* p = rgba + std::size_t{4} * static_cast<std::size_t>(y) *
                                       static_cast<std::size_t>(canvasWidth);
    for (int x = 0; x < side && x < canvasWidth; ++x, p += 4) {
      square.SetPixel(x, y, OverBlack(Rgb(p[0], p[1], p[2]), p[3]));
    }
  }
  return square;
}

}  // namespace

AnimationFrames DecodeWebpAnimation(std::span<const std::uint8_t> bytes, int side,
                                    std::size_t most) {
  CheckCanvas(bytes);
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) {
    throw PictureError("WebP reader: library version mismatch");
  }
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  const WebPData data{bytes.data(), bytes.size()};
  const Decoder decoder(WebPAnimDecoderNew(&data, &options));
  if (!decoder) Damaged();
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) Damaged();
  const int width = static_cast<int>(info.canvas_width);
  const int height = static_cast<int>(info.canvas_height);

  AnimationFrames animation;
  // total counts every frame in the file, even when `most` stops the reading earlier.
  animation.total = info.frame_count;
  for (int shownUntil = 0; animation.frames.size() < most &&
                           WebPAnimDecoderHasMoreFrames(decoder.get());) {
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) Damaged();
    animation.frames.push_back(TopLeft(canvas, width, height, side));
    // Each frame's timestamp is when it ends.
    animation.durations.push_back(timestamp - shownUntil);
    shownUntil = timestamp;
  }
  if (animation.frames.empty()) Damaged();
  return animation;
}

}  // namespace quorvel
