/*
 * Encodes frames as one lossless WebP through libwebp's animation encoder, which writes a single
 * frame as a plain still WebP. EncodeWebp checks its inputs and makes one encoder and one Picture
 * of the enlarged size. It then refills and adds that same Picture for each frame, before a
 * closing call and assembly. Picture owns the libwebp buffer and converts each Surface row to
 * ARGB, enlarging it as it goes. Failures from libwebp become WebpError carrying the library's
 * message.
 */
#include "io/webp/webp_codec.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>
#include <string>

#include "core/frame_durations.h"
#include "io/common/enlarge.h"

namespace quorvel {

namespace {

struct DeleteEncoder {
  void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};
using Encoder = std::unique_ptr<WebPAnimEncoder, DeleteEncoder>;

// A WebPPicture that frees its pixels however the encoding ends.
class Picture {
 public:
  Picture(int width, int height) {
    if (!WebPPictureInit(&picture_)) throw WebpError("WebP writer: library version mismatch");
    picture_.use_argb = 1;
    picture_.width = width;
    picture_.height = height;
    if (!WebPPictureAlloc(&picture_)) throw std::bad_alloc();
  }
  ~Picture() { WebPPictureFree(&picture_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  WebPPicture* get() { return &picture_; }

  // The frame enlarged, as opaque ARGB words or, for black when asked,
  // fully transparent ones.
  void Fill(const Surface& frame, const WebpSettings& settings) {
    // One source row of ARGB words, reused for every row; EnlargeRow spreads it to the enlarged
    // width.
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(frame.Width()));
    const std::uint32_t opaque = 0xFF000000u;
    std::uint32_t* out = picture_.argb;
    const auto stride = static_cast<std::size_t>(picture_.argb_stride);
    for (int y = 0; y < frame.Height(); ++y) {
      const Color* row = frame.Row(y);
      for (int x = 0; x < frame.Width(); ++x) {
        argb[static_cast<std::size_t>(x)] =
            settings.transparentBlack && row[x] == kBlack ? 0u : (opaque | row[x]);
      }
      // The enlarged row is written scale times, one output row per pass, so each pixel becomes a
      // scale x scale square; out steps by the picture's stride, not its width.
      for (int copy = 0; copy < settings.scale; ++copy, out += stride) {
        EnlargeRow(argb.data(), frame.Width(), settings.scale, out);
      }
    }
  }

 private:
  WebPPicture picture_{};
};

WebPConfig LosslessConfig() {
  WebPConfig config;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kWebpLosslessLevel)) {
    throw WebpError("WebP writer: library version mismatch");
  }
  return config;
}

[[noreturn]] void Fail(WebPAnimEncoder* encoder) {
  const char* text = WebPAnimEncoderGetError(encoder);
  // An empty or missing message from the encoder falls back to "failed".
  throw WebpError(std::string("WebP writer: ") + (text != nullptr && *text ? text : "failed"));
}

}  // namespace

std::vector<std::uint8_t> EncodeWebp(std::span<const Surface> frames,
                                     const WebpSettings& settings) {
  if (frames.empty()) throw WebpError("WebP writer: no frames");
  if (settings.animated && settings.durations.size() != frames.size()) {
    throw WebpError("WebP writer: not one duration for each frame");
  }
  const int width = frames.front().Width() * settings.scale;
  const int height = frames.front().Height() * settings.scale;
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options))
    throw WebpError("WebP writer: library version mismatch");
  options.anim_params.loop_count = 0;  // forever
  const Encoder encoder(WebPAnimEncoderNew(width, height, &options));
  if (!encoder) throw std::bad_alloc();
  const WebPConfig config = LosslessConfig();
  // A still picture is one frame; the encoder writes it as a plain WebP.
  const std::size_t count = settings.animated ? frames.size() : 1;
  Picture picture(width, height);
  int timestamp = 0;
  for (std::size_t i = 0; i < count; ++i) {
    picture.Fill(frames[i], settings);
    if (!WebPAnimEncoderAdd(encoder.get(), picture.get(), timestamp, &config)) Fail(encoder.get());
    // Start times accumulate: durations 100 and 200 add their frames at 0 and 100.
    timestamp += settings.animated ? settings.durations[i] : kDefaultFrameDuration;
  }
  // The null picture marks the end at the last timestamp (300 in that example), which fixes how
  // long the last frame lasts.
  if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr)) Fail(encoder.get());
  WebPData data;
  WebPDataInit(&data);
  if (!WebPAnimEncoderAssemble(encoder.get(), &data)) Fail(encoder.get());
  // The bytes are copied out before WebPDataClear frees libwebp's buffer.
  std::vector<std::uint8_t> out(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  return out;
}

}  // namespace quorvel
