#pragma once

namespace quorvel {

// What the export dialog asks, kept by the editor from one export to the next.
struct ExportChoices {
  // The whole sheet; the strip's frames played in turn; or the same frames
  // side by side in one picture.
  enum class What { Sheet, Animation, SpriteStrip };
  What what = What::Sheet;
  int scale = 1;  // 1 .. 16
  bool transparentBlack = false;
  // How many strip frames the animation and the sprite strip take; the
  // dialog shows it and leaves it as it is.
  int frameCount = 2;
  // A PNG or BMP of 8-bit indexes into the palette, in the palette's order.
  bool indexed = false;
  // Sprite-sheet data written beside the picture, under its name with .json
  // or .tsx: none, the JSON layout with its frames in an array or keyed by
  // name, or a Tiled tileset.
  enum class Data { None, JsonArray, JsonHash, TiledTileset };
  Data data = Data::None;
  // The side of the sheet's tiles in that data: 8, 16 or 32, or 0 until one
  // is chosen, when the dialog offers the edit size, which it shows and
  // leaves as it is.
  int tileSize = 0;
  int editSize = 16;
  // The one time each of those frames shows, or 0 when their times differ;
  // the dialog shows it and leaves it as it is.
  int frameMilliseconds = 128;

  bool operator==(const ExportChoices&) const = default;
};

}  // namespace quorvel
