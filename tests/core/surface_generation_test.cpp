#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core/surface.h"

namespace quorvel {
namespace {

// The screen keeps a converted copy of each picture while its generation
// stays the same, so every way of changing pixels must move it on.
TEST(SurfaceGenerationTest, EveryChangeOfThePixelsMovesTheGenerationOn) {
  const Surface other(3, 3);
  const std::pair<std::string, std::function<void(Surface&)>> changes[] = {
      {"SetPixel", [](Surface& s) { s.SetPixel(1, 1, kWhite); }},
      {"CopyRect", [&](Surface& s) { s.CopyRect(0, 0, 2, 2, other, 0, 0); }},
      {"FillBlack", [](Surface& s) { s.FillBlack(0, 0, 1, 1); }},
      {"FillWhite", [](Surface& s) { s.FillWhite(0, 0, 1, 1); }},
      {"Resize", [](Surface& s) { s.Resize(5, 5); }},
      {"Row", [](Surface& s) { s.Row(0)[0] = kWhite; }},
      {"copy assignment", [&](Surface& s) { s = other; }},
      {"move assignment", [](Surface& s) { s = Surface(3, 3); }},
  };
  for (const auto& [name, change] : changes) {
    Surface surface(4, 4);
    const std::uint64_t before = surface.Generation();
    change(surface);
    EXPECT_NE(surface.Generation(), before) << name;
  }
  // Two surfaces with the same number but different pixels: taking the other's
  // pixels is still a change.
  Surface a(2, 2);
  Surface b(2, 2);
  a.SetPixel(0, 0, kWhite);
  b.SetPixel(1, 1, kWhite);
  ASSERT_EQ(a.Generation(), b.Generation());
  const std::uint64_t before = a.Generation();
  a = b;
  EXPECT_NE(a.Generation(), before);
}

TEST(SurfaceGenerationTest, AnUnfilledSurfaceHoldsWhatIsWrittenAndCopiesLikeAnyOther) {
  // Over 2 MB: the buffer is placed for huge pages.
  for (auto [w, h] : {std::pair{3, 2}, std::pair{1024, 700}}) {
    Surface unfilled(w, h, Surface::Unfilled{});
    Surface filled(w, h);
    ASSERT_EQ(unfilled.Width(), w);
    ASSERT_EQ(unfilled.Height(), h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        unfilled.Row(y)[x] = static_cast<Color>(x * 31 + y) & 0xFFFFFF;
        filled.SetPixel(x, y, static_cast<Color>(x * 31 + y) & 0xFFFFFF);
      }
    }
    filled.ClearDirty();
    EXPECT_EQ(unfilled, filled);
    const Surface copy = unfilled;
    EXPECT_EQ(copy, filled);
  }
}

}  // namespace
}  // namespace quorvel
