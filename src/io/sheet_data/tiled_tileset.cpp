/*
 * Builds a Tiled tileset's XML as text from a SheetLayout. The tileset element takes its tile size
 * from the first frame and the image element names the picture; an animation adds one tile that
 * lists every frame. Attribute escapes each value and supplies the space before it.
 */
#include "io/sheet_data/tiled_tileset.h"

namespace quorvel {

namespace {

std::string Attribute(const char* name, const std::string& value) {
  std::string text = std::string(" ") + name + "=\"";
  for (const char c : value) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      default: text += c;
    }
  }
  return text + '"';
}

std::string Attribute(const char* name, int value) {
  return Attribute(name, std::to_string(value));
}

std::string Animation(const SheetLayout& layout) {
  std::string text = " <tile id=\"0\">\n  <animation>\n";
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    // Frame i points at tile i and keeps that frame's own duration.
    text += "   <frame" + Attribute("tileid", static_cast<int>(i)) +
            Attribute("duration", layout.frames[i].duration) + "/>\n";
  }
  return text + "  </animation>\n </tile>\n";
}

}  // namespace

std::string TiledTileset(const SheetLayout& layout, const std::string& image,
                         const std::string& name, bool blackTransparent) {
  const FrameRect tile = layout.frames.empty() ? FrameRect{} : layout.frames.front().rect;
  // A 64-wide picture of 16-wide tiles gives 4 columns; with no frames the tile is all zeros and
  // columns stays 0.
  const int columns = tile.w > 0 ? layout.width / tile.w : 0;
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\"" +
                     Attribute("name", name) + Attribute("tilewidth", tile.w) +
                     Attribute("tileheight", tile.h) +
                     Attribute("tilecount", static_cast<int>(layout.frames.size())) +
                     Attribute("columns", columns) + ">\n";
  // The trans attribute names black as the transparent colour, and is written only when the
  // picture keeps black opaque.
  text += " <image" + Attribute("source", image) +
          (blackTransparent ? std::string() : Attribute("trans", "000000")) +
          Attribute("width", layout.width) + Attribute("height", layout.height) + "/>\n";
  if (layout.animation && !layout.frames.empty()) text += Animation(layout);
  return text + "</tileset>\n";
}

}  // namespace quorvel
