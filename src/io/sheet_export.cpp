/*
 * Prepares the sprite-sheet data files that go with an exported picture. CheckSheetData refuses
 * unsuitable requests before anything is made. AddSheetData then derives one layout from the
 * frames (LayoutOf), renders each format's text (TextOf) and appends one FileToWrite per data
 * file. Texts are rendered eagerly, so a name the data cannot hold throws before any file is
 * written.
 */
#include "io/sheet_export.h"

#include <filesystem>
#include <memory>

#include "anim/strip_frames.h"
#include "io/sheet_data/sheet_json.h"
#include "io/sheet_data/sheet_layout.h"
#include "io/sheet_data/tiled_tileset.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

// A path as the file system will resolve it, to tell two names of one file.
fs::path Resolved(const std::string& path) {
  std::error_code error;
  // weakly_canonical resolves symbolic links and dot segments for the part of the path that
  // exists; on failure the lexically normalised absolute path is used instead.
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path), error);
  return error ? fs::absolute(path).lexically_normal() : resolved;
}

// The picture's name as the data file beside it finds it: relative to the
// data file's folder, never a full path.
std::string RelativeName(const std::string& picturePath, const std::string& dataPath) {
  const fs::path picture = Resolved(picturePath);
  // For example, a picture at /a/img/p.png with data at /a/data/p.json gives ../img/p.png;
  // generic_string uses forward slashes on every platform.
  return picture.lexically_relative(Resolved(dataPath).parent_path()).generic_string();
}

SheetLayout LayoutOf(std::span<const Surface> frames, ExportWhat what, int scale,
                     const SheetData& data) {
  const Surface& first = frames.front();
  if (what == ExportWhat::Sheet) {
    // A sheet is one picture, the first frame, cut into tiles that each show for the strip-frame
    // time.
    return TileLayout(first.Width(), first.Height(), data.tile, scale, kStripFrameMilliseconds);
  }
  if (data.durations.size() != frames.size()) {
    throw std::runtime_error("The frames' durations do not match the frames");
  }
  return StripLayout(first.Width(), first.Height(), data.durations, scale);
}

std::string TextOf(const SheetDataFile& file, const SheetLayout& layout,
                   const std::string& picturePath, bool transparentBlack) {
  const std::string image = RelativeName(picturePath, file.path);
  // The picture's file name, without its folder or extension, names the frame tag or the tileset.
  const std::string name = fs::path(picturePath).stem().string();
  if (!IsPlainText(image) || !IsPlainText(name)) {
    throw ExportRefused("The sprite-sheet data cannot name the picture " + image +
                        ": its name must be UTF-8 text without control characters");
  }
  switch (file.format) {
    case SheetDataFormat::JsonArray:
      return SheetJson(layout, JsonFrames::Array, image, name);
    case SheetDataFormat::JsonHash:
      return SheetJson(layout, JsonFrames::Hash, image, name);
    case SheetDataFormat::TiledTileset:
      break;
  }
  return TiledTileset(layout, image, name, transparentBlack);
}

}  // namespace

std::string DataPathBeside(const std::string& picturePath, SheetDataFormat format) {
  const char* extension = format == SheetDataFormat::TiledTileset ? ".tsx" : ".json";
  // sprite.png becomes sprite.json or sprite.tsx; a name with no extension gets one added.
  return fs::path(picturePath).replace_extension(extension).string();
}

bool IsSheetTileSide(int side) { return side == 8 || side == 16 || side == 32; }

void CheckSheetData(const std::string& picturePath, ExportWhat what, const SheetData& data) {
  if (data.files.empty()) return;
  if (what == ExportWhat::Animation) {
    throw ExportRefused(
        "Sprite-sheet data needs the frames side by side in one picture: export a sprite strip "
        "(.png or .bmp) with it, not an animation");
  }
  if (what == ExportWhat::Sheet && !IsSheetTileSide(data.tile)) {
    throw ExportRefused("The sheet's tiles are 8, 16 or 32 pixels a side, not " +
                        std::to_string(data.tile));
  }
  // Each data file is checked against the picture and against every earlier data file. So JSON
  // array and JSON hash files both placed by DataPathBeside share one .json name and are refused.
  std::vector<fs::path> taken{Resolved(picturePath)};
  for (const SheetDataFile& file : data.files) {
    const fs::path path = Resolved(file.path);
    for (const fs::path& other : taken) {
      if (path == other) {
        throw ExportRefused("Two of the exported files would be " + file.path +
                            ": give the picture and each data file a name of its own");
      }
    }
    taken.push_back(path);
  }
}

void AddSheetData(std::vector<FileToWrite>& files, std::span<const Surface> frames,
                  ExportWhat what, int scale, bool transparentBlack, const SheetData& data) {
  if (data.files.empty() || frames.empty()) return;
  const SheetLayout layout = LayoutOf(frames, what, scale, data);
  // A sheet smaller than one tile, say 10 x 10 with 16-pixel tiles, has no whole tile.
  if (layout.frames.empty()) {
    throw ExportRefused("The " + std::to_string(frames.front().Width()) + " x " +
                        std::to_string(frames.front().Height()) + " sheet holds no whole tile of " +
                        std::to_string(data.tile) + " x " + std::to_string(data.tile));
  }
  // The picture must already be the first entry; its path is the one the data files name.
  const std::string picturePath = files.front().path;
  for (const SheetDataFile& file : data.files) {
    // The text is held by a shared pointer, so every copy of the std::function refers to the same
    // string.
    auto text = std::make_shared<const std::string>(
        TextOf(file, layout, picturePath, transparentBlack));
    files.push_back({file.path, [text](ByteSink& sink) {
                       sink.Write({reinterpret_cast<const std::uint8_t*>(text->data()),
                                   text->size()});
                     }});
  }
}

}  // namespace quorvel
