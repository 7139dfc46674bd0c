/*
 * Builds the program icon at any size the caller asks for: 32 and 48 pixels are computed per pixel
 * from ring geometry, 16 and 24 are read from hand-drawn character grids, and larger multiples of
 * 32 repeat each pixel of the 32-pixel icon. Every other size throws std::invalid_argument.
 */
#include "tools/icon_pictures.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace quorvel::tools {

namespace {

constexpr Color kTeal = 0x008080;
constexpr Color kNavy = 0x000080;
constexpr Color kBlue = 0x0000FF;
constexpr Color kCyan = 0x00FFFF;
constexpr Color kWhite = 0xFFFFFF;

// The ring drawn from its geometry: a blue band with navy edges, and two
// oval stones, cyan with a white core.
struct Ring {
  int size;
  double cx, cy;
  double inner, innerEdge, outerEdge, outer;  // radii of the band and its edges
  double stoneDx, stoneY, stoneRx, stoneRy;
  double core;  // the stones' white part, as a share of the squared oval radius
};

// Each pixel starts teal and goes navy or blue by its distance from the centre. With the 32-pixel
// ring, d = 9.5 lies in [inner 9, innerEdge 10), so it is navy; d = 11 is blue. The stones are
// tested after the ring, so they paint over it.
Surface Draw(const Ring& r) {
  Surface icon(r.size, r.size);
  for (int y = 0; y < r.size; ++y) {
    for (int x = 0; x < r.size; ++x) {
      const double d = std::hypot(x - r.cx, y - r.cy);
      Color c = kTeal;
      if (d >= r.inner && d <= r.outer) c = d < r.innerEdge || d > r.outerEdge ? kNavy : kBlue;
      // The two stones mirror each other about cx. The value e is at most 1 inside the oval. With
      // core 0.35 the inner part is white. On the 32-pixel icon, pixel (22, 7) is at the right
      // stone's centre, so e = 0 and the pixel is white.
      for (double sx : {r.cx - r.stoneDx, r.cx + r.stoneDx}) {
        const double ex = (x - sx) / r.stoneRx;
        const double ey = (y - r.stoneY) / r.stoneRy;
        const double e = ex * ex + ey * ey;
        if (e <= 1.0) c = e < r.core ? kWhite : kCyan;
      }
      icon.SetPixel(x, y, c);
    }
  }
  return icon;
}

// Below 32 pixels the geometry leaves broken edges, so these are drawn by hand:
// . teal, N navy, B blue, C cyan, W white.
constexpr std::array<std::string_view, 16> kIcon16 = {
    "................",
    "...CC......CC...",
    "..CWWCNNNNCWWC..",
    "..CWWCBBBBCWWC..",
    "...CCNNNNNNCC...",
    "..NBN......NBN..",
    ".NBN........NBN.",
    ".NBN........NBN.",
    ".NBN........NBN.",
    ".NBN........NBN.",
    ".NBN........NBN.",
    "..NBN......NBN..",
    "..NNBNNNNNNBNN..",
    "...NNBBBBBBNN...",
    ".....NNNNNN.....",
    "................",
};

constexpr std::array<std::string_view, 24> kIcon24 = {
    "........................",
    "........................",
    "........................",
    ".....CCC........CCC.....",
    "....CWWWCNNNNNNCWWWC....",
    "....CWWWCBBBBBBCWWWC....",
    ".....CCCNNNNNNNNCCC.....",
    ".....NBNN......NNBN.....",
    "....NBNN........NNBN....",
    "...NBBN..........NBBN...",
    "...NBN............NBN...",
    "...NBN............NBN...",
    "..NBN..............NBN..",
    "..NBN..............NBN..",
    "..NBN..............NBN..",
    "...NBN............NBN...",
    "...NBN............NBN...",
    "...NBBN..........NBBN...",
    "....NBNN........NNBN....",
    ".....NBNN......NNBN.....",
    "......NBBNNNNNNBBN......",
    ".......NNBBBBBBNN.......",
    ".........NNNNNN.........",
    "........................",
};

// Any character other than N, B, C or W gives teal, so '.' and stray characters fall to the
// background.
Color GridColour(char c) {
  switch (c) {
    case 'N': return kNavy;
    case 'B': return kBlue;
    case 'C': return kCyan;
    case 'W': return kWhite;
    default: return kTeal;
  }
}

// The side length comes from the row count N, so each row must hold at least N characters. Row y
// is the picture's row y, read top to bottom.
template <std::size_t N>
Surface FromGrid(const std::array<std::string_view, N>& rows) {
  Surface icon(static_cast<int>(N), static_cast<int>(N));
  for (int y = 0; y < icon.Height(); ++y) {
    for (int x = 0; x < icon.Width(); ++x) {
      icon.SetPixel(x, y, GridColour(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    }
  }
  return icon;
}

// Enlarges by nearest neighbour, so edges stay hard. Integer division maps each block of factor ×
// factor pixels to one source pixel. With factor 2, pixel (5, 3) reads source pixel (2, 1).
Surface Enlarged(const Surface& picture, int factor) {
  Surface big(picture.Width() * factor, picture.Height() * factor);
  for (int y = 0; y < big.Height(); ++y) {
    for (int x = 0; x < big.Width(); ++x) big.SetPixel(x, y, picture.GetPixel(x / factor, y / factor));
  }
  return big;
}

}  // namespace

Surface Icon32() {
  // A cx of 15.5 is the midpoint of columns 0 to 31. cy sits lower than that.
  return Draw({32, 15.5, 17.0, 9.0, 10.0, 11.8, 12.5, 6.5, 7.0, 3.2, 2.2, 0.35});
}

Surface IconAtSize(int size) {
  switch (size) {
    case 16: return FromGrid(kIcon16);
    case 24: return FromGrid(kIcon24);
    case 48: return Draw({48, 23.5, 25.5, 13.5, 15.0, 17.0, 18.8, 9.8, 10.5, 4.8, 3.3, 0.35});
    default:
      // Sizes 16, 24 and 48 have already been handled, so 64, 128 and 256 enlarge by 2, 4 and 8. A
      // size of 32 gives factor 1, a plain copy. Zero, negative sizes and sizes such as 40 throw.
      if (size % 32 != 0 || size <= 0) throw std::invalid_argument("no icon of this size");
      return Enlarged(Icon32(), size / 32);
  }
}

}  // namespace quorvel::tools
