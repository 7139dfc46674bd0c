#include "cli/export_command.h"

#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#include "anim/strip_cells.h"
#include "anim/strip_frames.h"
#include "io/export.h"
#include "io/gif/gif_codec.h"
#include "io/bmp/bmp_codec.h"
#include "io/palette_file.h"
#include "io/picture_file.h"
#include "quorvel_res_resources.h"

namespace quorvel {

namespace {

// The still formats take the frames side by side, the others play them.
ExportWhat WhatToExport(const CommandLine& line, ExportFormat format) {
  if (line.frames.empty()) return ExportWhat::Sheet;
  const bool still = format == ExportFormat::Png || format == ExportFormat::Bmp;
  return still ? ExportWhat::SpriteStrip : ExportWhat::Animation;
}

// The strip-sized frames at the line's corners, each wholly inside the sheet.
std::vector<Surface> CutFrames(const Surface& sheet,
                               const std::vector<CommandLine::Corner>& corners) {
  std::vector<Surface> frames;
  for (const CommandLine::Corner& c : corners) {
    if (std::int64_t{c.x} + kStripCell > sheet.Width() ||
        std::int64_t{c.y} + kStripCell > sheet.Height()) {
      throw ExportRefused("the frame at " + std::to_string(c.x) + "," + std::to_string(c.y) +
                          " is not inside the " + std::to_string(sheet.Width()) + " x " +
                          std::to_string(sheet.Height()) + " sheet (a frame is " +
                          std::to_string(kStripCell) + " x " + std::to_string(kStripCell) + ")");
    }
    frames.push_back(FrameAt(sheet, c.x, c.y));
  }
  return frames;
}

// The editor's own 128 colours, as it samples them from its palette picture.
ColourTable EditorPalette() { return SampleColTable(DecodeBmp(res::palette_bmp)); }

SheetData DataOf(const CommandLine& line) {
  SheetData data;
  if (line.dataTo) {
    const bool array = line.dataFormat.value_or("hash") == "array";
    data.files.push_back({array ? SheetDataFormat::JsonArray : SheetDataFormat::JsonHash,
                          *line.dataTo});
  }
  if (line.tilesetTo) data.files.push_back({SheetDataFormat::TiledTileset, *line.tilesetTo});
  data.tile = line.tile.value_or(kDefaultExportTile);
  data.durations = StripFrameDurations(line.durations, static_cast<int>(line.frames.size()));
  return data;
}

// OUT, or a data file, that is FILE by another name or a link would be
// written over the picture it is made from.
void CheckNotTheSource(const std::string& source, const std::string& out) {
  std::error_code error;
  if (!std::filesystem::equivalent(source, out, error)) return;
  throw ExportRefused(out + " is " + source + " itself: the export would write over the picture "
                      "it reads");
}

void Export(const CommandLine& line) {
  const std::string& out = *line.exportTo;
  // The names are judged before FILE is read: a refusal costs nothing.
  const ExportFormat format = CheckExportFormat(out, ExportWhat::Sheet, line.transparentBlack);
  const ExportWhat what = WhatToExport(line, format);
  CheckExportFormat(out, what, line.transparentBlack);
  ExportSettings settings{line.zoom.value_or(1), line.transparentBlack, {}};
  if (line.indexed) {
    CheckIndexedFormat(format);
    settings.indexed = line.palette ? LoadPaletteFile(*line.palette) : EditorPalette();
  }
  const SheetData data = DataOf(line);
  CheckSheetData(out, what, data);
  CheckNotTheSource(*line.file, out);
  for (const SheetDataFile& file : data.files) CheckNotTheSource(*line.file, file.path);
  Surface sheet = LoadPictureFile(*line.file);
  std::vector<Surface> frames;
  if (what == ExportWhat::Sheet) {
    frames.push_back(std::move(sheet));
  } else {
    frames = CutFrames(sheet, line.frames);
  }
  ExportPictureFile(frames, what, settings, out, data);
}

}  // namespace

int RunExport(const CommandLine& line, std::ostream& err) {
  try {
    Export(line);
    return 0;
  } catch (const ExportRefused& e) {
    err << "quorvel: " << e.what() << " (see quorvel --help)\n";
    return kUsageExitStatus;
  } catch (const GifTooManyColours& e) {
    // A format that cannot hold the picture, as a name that cannot hold it is.
    err << "quorvel: " << e.what() << '\n';
    return kUsageExitStatus;
  } catch (const std::exception& e) {
    err << "quorvel: " << e.what() << '\n';
  }
  return kExportFailedExitStatus;
}

}  // namespace quorvel
