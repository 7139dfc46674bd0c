#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/surface.h"
#include "io/export_format.h"
#include "io/safe_save.h"

namespace quorvel {

// The kinds of sprite-sheet data an export writes beside its picture: the
// JSON layout with its frames in an array or keyed by name, or a Tiled
// tileset.
enum class SheetDataFormat { JsonArray, JsonHash, TiledTileset };

struct SheetDataFile {
  SheetDataFormat format = SheetDataFormat::JsonHash;
  std::string path;
};

// The data file of `format` beside the picture at `picturePath`: the same
// name with .json or .tsx.
std::string DataPathBeside(const std::string& picturePath, SheetDataFormat format);

// The sides a sheet's tiles may have: the edit sizes.
bool IsSheetTileSide(int side);

// What an export writes beside its picture.
struct SheetData {
  std::vector<SheetDataFile> files;  // none: the picture alone
  int tile = 16;                     // the side of the sheet's tiles (IsSheetTileSide)
  // How long each exported frame shows, in milliseconds, one a frame; each
  // of the sheet's tiles is said to last as long as a strip frame.
  std::vector<int> durations;
};

// Throws ExportRefused when the data cannot go with the picture at
// `picturePath` as asked: an animation (the data needs the frames side by
// side in one picture), a tile side that is not one of the edit sizes, two
// files of one name. Nothing is read or made.
void CheckSheetData(const std::string& picturePath, ExportWhat what, const SheetData& data);

// Adds the data files to `files`, which holds the picture first: their
// texts from the same frames and scale the picture is made of. `frames` is
// the sheet alone or the exported frames, all of one size. Throws
// ExportRefused for a sheet that holds no whole tile or a name the data
// cannot hold.
void AddSheetData(std::vector<FileToWrite>& files, std::span<const Surface> frames,
                  ExportWhat what, int scale, bool transparentBlack, const SheetData& data);

}  // namespace quorvel
