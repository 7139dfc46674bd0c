#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"
#include "io/export_format.h"
#include "io/sheet_export.h"

namespace quorvel {

// How the pictures are written.
struct ExportSettings {
  int scale = 1;                  // kMinExportScale .. kMaxExportScale (io/enlarge.h)
  bool transparentBlack = false;  // pure black written fully transparent
  // A PNG or BMP written as 8-bit indexes into this palette, its colour table
  // the palette's entries in order; with transparentBlack, index 0 is the
  // transparent one.
  std::optional<ColourTable> indexed;
};

// The largest picture export writes: WebP's limit on a side, and a bound on
// the memory an enlarged picture takes.
constexpr int kMaxExportSide = 16383;
constexpr std::int64_t kMaxExportPixels = std::int64_t{1} << 26;

// The frames side by side in one picture, the first at the left. The frames
// are all of one size.
Surface SpriteStrip(std::span<const Surface> frames);

// The file's bytes: `frames` is the sheet alone for ExportWhat::Sheet, else
// the strip's frames in order, all of one size. An animation shows each
// frame for its duration in milliseconds: one for each frame, or none for
// kDefaultFrameDuration each. The format must fit (see CheckExportFormat).
// Throws std::runtime_error (a codec's error) when the pictures cannot be
// written so: too large, too many colours for a GIF, colours an indexed
// picture's palette lacks (OffPaletteError).
std::vector<std::uint8_t> EncodeExport(std::span<const Surface> frames, ExportWhat what,
                                       ExportFormat format, const ExportSettings& settings,
                                       std::span<const int> durations = {});

// Writes the export to `path` in the format its extension names, with the
// sprite-sheet data `data` asks for beside it, through the same safe saving
// as Save: all of them or none, each file there replaced only by a complete
// new one. Throws ExportRefused before anything is made when a name or the
// data does not fit (CheckSheetData), std::runtime_error when the pictures
// or a file cannot be written.
void ExportPictureFile(std::span<const Surface> frames, ExportWhat what,
                       const ExportSettings& settings, const std::string& path,
                       const SheetData& data = {});

}  // namespace quorvel
