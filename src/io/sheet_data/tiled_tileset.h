#pragma once

#include <string>

#include "io/sheet_data/sheet_layout.h"

namespace quorvel {

// A Tiled tileset (.tsx) of the picture `image` (its name relative to the
// tileset file): one tile per frame of the layout, whose frames must be one
// grid from the top-left. An animation's first tile plays every frame in
// turn. Black is named the transparent colour unless the picture already
// writes it transparent. The tileset is called `name`. Names must be plain
// text (IsPlainText).
std::string TiledTileset(const SheetLayout& layout, const std::string& image,
                         const std::string& name, bool blackTransparent);

}  // namespace quorvel
