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

  bool operator==(const ExportChoices&) const = default;
};

}  // namespace quorvel
