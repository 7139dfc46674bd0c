/*
 * Turns the editor's frames into the bytes of an exported file and writes them. EncodeExport
 * chooses the pictures (the first frame, every frame of an animation, or one sprite strip) and
 * checks the scaled size. GIF and WebP then get the pictures with scale and frame times. PNG and
 * BMP get one picture that EncodeStill enlarges and encodes, through palette indices when an
 * indexed palette is set. ExportPictureFile checks the path and sheet data first, then writes the
 * picture and any sheet files together.
 */
#include "io/export.h"

#include <stdexcept>

#include "core/frame_durations.h"
#include "io/bmp/bmp_codec.h"
#include "io/common/enlarge.h"
#include "io/gif/gif_codec.h"
#include "io/palette/palette_indices.h"
#include "io/palette/palette_place.h"
#include "io/png/png_codec.h"
#include "io/safe_save.h"
#include "io/sheet_data/sheet_layout.h"
#include "io/webp/webp_codec.h"

namespace quorvel {

namespace {

void CheckSize(const Surface& picture, int scale) {
  // Widened to 64 bits so that side times scale, and the area, cannot overflow.
  const std::int64_t width = std::int64_t{picture.Width()} * scale;
  const std::int64_t height = std::int64_t{picture.Height()} * scale;
  if (width <= kMaxExportSide && height <= kMaxExportSide && width * height <= kMaxExportPixels) {
    return;
  }
  throw std::runtime_error("The exported picture would be " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels, more than can be written (at most " +
                           std::to_string(kMaxExportSide) + " on a side and " +
                           std::to_string(kMaxExportPixels) + " in all): choose a smaller scale");
}

std::vector<std::uint8_t> EncodeIndexed(const Surface& picture, ExportFormat format,
                                        const ExportSettings& settings) {
  // Indices are enlarged rather than colours, so the encoder gets one index per output pixel.
  const Surface indices = Enlarge(PaletteIndices(picture, *settings.indexed), settings.scale);
  const std::span<const Color> entries = WrittenEntries(*settings.indexed);
  if (format == ExportFormat::Png) {
    const PngBytes bytes = EncodeIndexedPng(indices, entries, settings.transparentBlack);
    return {bytes.Bytes().begin(), bytes.Bytes().end()};
  }
  return EncodeBmp8(indices, entries);
}

std::vector<std::uint8_t> EncodeStill(const Surface& picture, ExportFormat format,
                                      const ExportSettings& settings) {
  if (settings.indexed) return EncodeIndexed(picture, format, settings);
  if (format == ExportFormat::Png) {
    const PngBytes bytes = EncodePng(Enlarge(picture, settings.scale), settings.transparentBlack);
    return {bytes.Bytes().begin(), bytes.Bytes().end()};
  }
  return EncodeBmp24(Enlarge(picture, settings.scale));
}

std::vector<int> FrameTimes(std::span<const int> durations, std::size_t frames) {
  // With no durations, every frame shows for kDefaultFrameDuration. Otherwise there must be
  // exactly one per frame, so 3 frames with 2 durations throw.
  if (durations.empty()) return std::vector<int>(frames, kDefaultFrameDuration);
  if (durations.size() != frames) {
    throw std::runtime_error("The animation has " + std::to_string(frames) + " frames but " +
                             std::to_string(durations.size()) + " durations");
  }
  return {durations.begin(), durations.end()};
}

}  // namespace

Surface SpriteStrip(std::span<const Surface> frames) {
  const int width = frames.empty() ? 0 : frames.front().Width();
  const int height = frames.empty() ? 0 : frames.front().Height();
  // Frames sit side by side at the first frame's size: four 16 x 16 frames make a 64 x 16 strip,
  // and no frames make an empty one.
  Surface strip(width * static_cast<int>(frames.size()), height);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const FrameRect place = StripFrameRect(static_cast<int>(i), width, height);
    strip.CopyRect(place.x, place.y, place.w, place.h, frames[i], 0, 0);
  }
  return strip;
}

std::vector<std::uint8_t> EncodeExport(std::span<const Surface> frames, ExportWhat what,
                                       ExportFormat format, const ExportSettings& settings,
                                       std::span<const int> durations) {
  // Checked first, since frames.front() below needs a frame.
  if (frames.empty()) throw std::runtime_error("There is nothing to export");
  if (settings.indexed) CheckIndexedFormat(format);
  const bool animated = what == ExportWhat::Animation;
  const Surface strip = what == ExportWhat::SpriteStrip ? SpriteStrip(frames) : Surface();
  // A still export uses only the first frame.
  const std::span<const Surface> pictures = what == ExportWhat::SpriteStrip
                                                ? std::span<const Surface>(&strip, 1)
                                            : animated ? frames
                                                       : frames.first(1);
  CheckSize(pictures.front(), settings.scale);
  std::vector<int> times;
  // Frame times are needed only for an animation; stills leave them empty.
  if (animated) times = FrameTimes(durations, pictures.size());
  // GIF and WebP get the scale and enlarge for themselves. PNG and BMP leave the switch for
  // EncodeStill.
  switch (format) {
    case ExportFormat::Gif:
      return EncodeGif(pictures,
                       {settings.scale, settings.transparentBlack, animated, std::move(times)});
    case ExportFormat::Webp:
      return EncodeWebp(pictures,
                        {settings.scale, settings.transparentBlack, animated, std::move(times)});
    case ExportFormat::Png:
    case ExportFormat::Bmp:
      break;
  }
  return EncodeStill(pictures.front(), format, settings);
}

void ExportPictureFile(std::span<const Surface> frames, ExportWhat what,
                       const ExportSettings& settings, const std::string& path,
                       const SheetData& data) {
  // All checks run before encoding, so a refused export writes nothing.
  const ExportFormat format = CheckExportFormat(path, what, settings.transparentBlack);
  CheckSheetData(path, what, data);
  const std::vector<std::uint8_t> bytes =
      EncodeExport(frames, what, format, settings, data.durations);
  // The writer captures bytes by reference. This is sound because bytes outlives
  // WriteFilesTogether, which runs the writer.
  std::vector<FileToWrite> files{{path, [&](ByteSink& file) { file.Write(bytes); }}};
  AddSheetData(files, frames, what, settings.scale, settings.transparentBlack, data);
  WriteFilesTogether(files);
}

}  // namespace quorvel
