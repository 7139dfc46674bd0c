#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "core/surface.h"

namespace quorvel::testing {

// A tile as (column, row).
using Tile = std::pair<int, int>;

// The tiles of `s` whose generation moved past `since`.
inline std::set<Tile> ChangedTiles(const Surface& s, std::uint64_t since) {
  std::set<Tile> tiles;
  for (int ty = 0; ty < s.TileRows(); ++ty) {
    for (int tx = 0; tx < s.TileColumns(); ++tx) {
      if (s.TileGeneration(tx, ty) > since) tiles.insert({tx, ty});
    }
  }
  return tiles;
}

// The tiles that the w x h rectangle at (x, y) covers inside `s`.
inline std::set<Tile> TilesCovered(const Surface& s, int x, int y, int w, int h) {
  std::set<Tile> tiles;
  for (int py = std::max(y, 0); py < std::min(y + h, s.Height()); ++py) {
    for (int px = std::max(x, 0); px < std::min(x + w, s.Width()); ++px) {
      tiles.insert({px / Surface::kTileSide, py / Surface::kTileSide});
    }
  }
  return tiles;
}

}  // namespace quorvel::testing
