/*
 * Checks Surface's bookkeeping for the screen. Each write path stamps the tiles it touches with a
 * new generation, which ChangedTiles reads back against an earlier one. Before writing, it tells
 * the attached SurfaceWatcher which tiles are about to change. Resize and assignment report a
 * whole replacement instead and keep the watcher, while a copy starts unwatched. A separate
 * rectangle of written bounds grows with every write until ClearWritten.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "changed_tiles.h"
#include "core/surface.h"

namespace quorvel {
namespace {

using testing::ChangedTiles;
using testing::Tile;

// Keeps every tile it is told of, as its pixels were before the change.
class RecordingWatcher : public SurfaceWatcher {
 public:
  void BeforeTilesChange(const Surface& s, int tx0, int ty0, int tx1, int ty1) override {
    for (int ty = ty0; ty < ty1; ++ty) {
      for (int tx = tx0; tx < tx1; ++tx) {
        tiles.insert({tx, ty});
        // Only each tile's top-left pixel is sampled. Since the tests fill the surface white
        // first, a white sample shows the call came before the write.
        before.push_back(s.GetPixel(tx * Surface::kTileSide, ty * Surface::kTileSide));
      }
    }
  }
  // The width before the replacement is what tells the successive replacements apart.
  void BeforeReplace(const Surface& s) override { replaced.push_back(s.Width()); }

  std::set<Tile> tiles;
  std::vector<Color> before;
  std::vector<int> replaced;
};

// A 100 x 70 surface: 4 x 3 tiles, the last column 4 and the last row 6 wide.
TEST(SurfaceTilesTest, EveryWritePathStampsExactlyTheTilesItTouchesAndTellsTheWatcherFirst) {
  const Surface source(100, 70);
  const std::vector<std::tuple<std::string, std::function<void(Surface&)>, std::set<Tile>>> cases =
      {
          {"SetPixel", [](Surface& s) { s.SetPixel(33, 65, kWhite); }, {{1, 2}}},
          {"SetPixel outside", [](Surface& s) { s.SetPixel(100, 0, kWhite); }, {}},
          {"FillBlack across",
           [](Surface& s) { s.FillBlack(31, 31, 2, 2); },
           {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
          {"FillWhite clipped", [](Surface& s) { s.FillWhite(96, -5, 50, 10); }, {{3, 0}}},
          {"Fill outside", [](Surface& s) { s.FillWhite(200, 0, 5, 5); }, {}},
          {"CopyRect",
           [&](Surface& s) { s.CopyRect(64, 32, 40, 1, source, 0, 0); },
           {{2, 1}, {3, 1}}},
          {"CopyRect within", [](Surface& s) { s.CopyRect(0, 0, 8, 8, s, 40, 40); }, {{0, 0}}},
          {"Row", [](Surface& s) { s.Row(40)[0] = kWhite; }, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
          {"Pixels of a rectangle",
           [](Surface& s) { s.Pixels(40, 30, 8, 3)[100 + 7] = kBlack; },
           {{1, 0}, {1, 1}}},
          {"Pixels",
           [](Surface& s) { s.Pixels()[0] = kBlack; },
           // clang-format off
           {{0, 0}, {1, 0}, {2, 0}, {3, 0},
            {0, 1}, {1, 1}, {2, 1}, {3, 1},
            {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
           // clang-format on
          {"SwapRect",
           [](Surface& s) {
             std::vector<Color> pixels(2 * 3, kBlack);
             // Columns 31..32 and rows 64..66 straddle tile columns 0 and 1 in tile row 2.
             s.SwapRect(31, 64, 2, 3, pixels.data());
           },
           {{0, 2}, {1, 2}}},
      };
  for (const auto& [name, change, expected] : cases) {
    Surface surface(100, 70);
    surface.FillWhite(0, 0, 100, 70);
    RecordingWatcher watcher;
    // The watcher is attached after the white fill, so that setup fill reaches it not. What it
    // records comes from the change alone.
    surface.Watch(&watcher);
    // Taken after the setup; ChangedTiles lists the tiles stamped later than this generation.
    const std::uint64_t since = surface.Generation();
    change(surface);
    // The Row and Pixels cases stamp the whole row or rectangle they hand out, not only the
    // element then written.
    EXPECT_EQ(ChangedTiles(surface, since), expected) << name;
    EXPECT_EQ(watcher.tiles, expected) << name;
    // The watcher saw the pixels as they were: all white.
    for (Color c : watcher.before) EXPECT_EQ(c, kWhite) << name;
    // None of these paths replaces the surface, so BeforeReplace must stay silent.
    EXPECT_TRUE(watcher.replaced.empty()) << name;
  }
}

TEST(SurfaceTilesTest, ResizeAndAssignmentReplaceEverythingAndKeepTheWatcher) {
  Surface surface(40, 40);
  RecordingWatcher watcher;
  surface.Watch(&watcher);
  surface.Resize(70, 10);
  // 70 x 10 in 32-pixel tiles gives 3 columns, the last 6 wide, and 1 row.
  EXPECT_EQ(surface.TileColumns(), 3);
  EXPECT_EQ(surface.TileRows(), 1);
  surface = Surface(33, 65);
  surface = Surface(5, 5);
  // Each replacement reports the width it replaces: 40 before the resize, 70 and then 33 before
  // the two assignments.
  EXPECT_EQ(watcher.replaced, (std::vector<int>{40, 70, 33}));
  EXPECT_EQ(surface.Watcher(), &watcher);
  // The last assignment stamps every tile of the 5 x 5 surface, its single tile (0,0), with the
  // newest generation.
  EXPECT_EQ(ChangedTiles(surface, surface.Generation() - 1), (std::set<Tile>{{0, 0}}));

  // A copy is a picture of its own: nobody watches it.
  Surface copy = surface;
  EXPECT_EQ(copy.Watcher(), nullptr);
  copy.SetPixel(0, 0, kWhite);
  // The set is still empty, since the resize and assignments reported only through BeforeReplace
  // and the copy has no watcher.
  EXPECT_EQ(watcher.tiles, std::set<Tile>{});
}

TEST(SurfaceTilesTest, OnlyTheChangedTilesAreNewerThanAnEarlierGeneration) {
  Surface surface(320, 320);
  surface.SetPixel(0, 0, kWhite);
  const std::uint64_t seen = surface.Generation();
  surface.SetPixel(319, 319, kWhite);
  surface.SetPixel(160, 5, kWhite);
  // (319,319) lies in tile (9,9) and (160,5) in tile (5,0). Tile (0,0) was written before `seen`,
  // so it is left out.
  EXPECT_EQ(ChangedTiles(surface, seen), (std::set<Tile>{{9, 9}, {5, 0}}));
}

// The screen repaints no more than the bounds of what was written since it
// last caught up: [x0, x1) x [y0, y1) of every write path, clipped, united.
TEST(SurfaceTilesTest, TheWrittenBoundsHoldEveryWriteSinceTheyWereCleared) {
  const Surface source(100, 70);
  // Expected bounds are half-open, and {} means empty. The Pixels case writes nothing yet still
  // counts its rectangle, so handing out pixel access is itself a write.
  const std::vector<std::tuple<std::string, std::function<void(Surface&)>, PixelBounds>> cases = {
      {"nothing", [](Surface&) {}, {}},
      {"SetPixel", [](Surface& s) { s.SetPixel(33, 65, kWhite); }, {33, 65, 34, 66}},
      {"SetPixel outside", [](Surface& s) { s.SetPixel(100, 0, kWhite); }, {}},
      {"two pixels",
       [](Surface& s) {
         s.SetPixel(90, 5, kWhite);
         // Two distant pixels unite to their bounding box: x 10..90 and y 5..60 inclusive.
         s.SetPixel(10, 60, kWhite);
       },
       {10, 5, 91, 61}},
      {"FillWhite clipped", [](Surface& s) { s.FillWhite(96, -5, 50, 10); }, {96, 0, 100, 5}},
      {"CopyRect", [&](Surface& s) { s.CopyRect(64, 32, 40, 1, source, 0, 0); }, {64, 32, 100, 33}},
      {"Row", [](Surface& s) { s.Row(40)[0] = kWhite; }, {0, 40, 100, 41}},
      {"Pixels of a rectangle", [](Surface& s) { s.Pixels(40, 30, 8, 3); }, {40, 30, 48, 33}},
      {"SwapRect",
       [](Surface& s) {
         std::vector<Color> pixels(2 * 3, kBlack);
         s.SwapRect(31, 64, 2, 3, pixels.data());
       },
       {31, 64, 33, 67}},
      {"Resize", [](Surface& s) { s.Resize(20, 10); }, {0, 0, 20, 10}},
      {"assignment", [](Surface& s) { s = Surface(7, 9); }, {0, 0, 7, 9}},
  };
  for (const auto& [name, change, expected] : cases) {
    Surface surface(100, 70);
    surface.SetPixel(1, 1, kWhite);
    // The setup write is cleared so that each case measures only its own change.
    surface.ClearWritten();
    change(surface);
    const PixelBounds& written = surface.Written();
    // Empty expectations are checked through Empty() alone, not coordinate by coordinate.
    if (expected.Empty()) {
      EXPECT_TRUE(written.Empty()) << name;
      continue;
    }
    EXPECT_EQ(std::tie(written.x0, written.y0, written.x1, written.y1),
              std::tie(expected.x0, expected.y0, expected.x1, expected.y1))
        << name;
  }
  // A new surface has been written all over.
  const PixelBounds fresh = Surface(5, 6).Written();
  EXPECT_EQ(std::tie(fresh.x0, fresh.y0, fresh.x1, fresh.y1), std::make_tuple(0, 0, 5, 6));
}

}  // namespace
}  // namespace quorvel
