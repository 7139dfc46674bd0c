/*
 * Records one undoable change to the sheet. While the change is recorded, each tile is copied as
 * it was before its first change, or the whole sheet once it is replaced or resized. Finish then
 * drops whatever ended up unchanged. Swap exchanges the held pixels with the sheet, so one buffer
 * serves both undo and redo. All tiles' pixels lie back to back in one counted vector, located by
 * each tile's offset, and names and palettes also live in counted containers, so every byte
 * reaches the counter.
 */
#include "history/step.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quorvel {

namespace {

constexpr int kSide = Surface::kTileSide;

// Widens before multiplying, so two large int sides cannot overflow int.
std::size_t Area(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Rows of `width` pixels `stride` apart, starting at `from`, appended to `to`.
template <typename Pixels>
void AppendRows(Pixels& to, const Color* from, std::size_t stride, int width, int height) {
  for (int row = 0; row < height; ++row) {
    const Color* in = from + static_cast<std::size_t>(row) * stride;
    to.insert(to.end(), in, in + width);
  }
}

// Strides may differ: a saved tile is `tile.width` apart per row, while the sheet is its full
// width apart.
bool SameRows(const Color* a, std::size_t strideA, const Color* b, std::size_t strideB, int width,
              int height) {
  for (int row = 0; row < height; ++row) {
    if (std::memcmp(a + static_cast<std::size_t>(row) * strideA,
                    b + static_cast<std::size_t>(row) * strideB,
                    sizeof(Color) * static_cast<std::size_t>(width)) != 0) {
      return false;
    }
  }
  return true;
}

// Names pass between std::string and counted strings through these two, so their bytes are
// counted.
void Assign(CountedString& to, const std::string& from) { to.assign(from.begin(), from.end()); }

std::string Plain(const CountedString& text) { return std::string(text.begin(), text.end()); }

}  // namespace

Step::Step(std::size_t* bytes)
    : pixels_(CountedAllocator<Color>(bytes)),
      palettes_(CountedAllocator<Color>(bytes)),
      tiles_(CountedAllocator<Tile>(bytes)),
      saveNameBefore_(CountedAllocator<char>(bytes)),
      titleBefore_(CountedAllocator<char>(bytes)),
      saveNameAfter_(CountedAllocator<char>(bytes)),
      titleAfter_(CountedAllocator<char>(bytes)) {}

// When the counters differ the allocators compare unequal, so each container moves into new
// storage counted by `bytes`; the old storage stays on the old counter until `other` is destroyed.
Step::Step(Step&& other, std::size_t* bytes)
    : pixels_(std::move(other.pixels_), CountedAllocator<Color>(bytes)),
      palettes_(std::move(other.palettes_), CountedAllocator<Color>(bytes)),
      tiles_(std::move(other.tiles_), CountedAllocator<Tile>(bytes)),
      whole_(other.whole_),
      width_(other.width_),
      height_(other.height_),
      names_(other.names_),
      document_(other.document_),
      saveNameBefore_(std::move(other.saveNameBefore_), CountedAllocator<char>(bytes)),
      titleBefore_(std::move(other.titleBefore_), CountedAllocator<char>(bytes)),
      saveNameAfter_(std::move(other.saveNameAfter_), CountedAllocator<char>(bytes)),
      titleAfter_(std::move(other.titleAfter_), CountedAllocator<char>(bytes)) {}

std::vector<Step::Region> Step::Regions() const {
  std::vector<Region> regions;
  regions.reserve(tiles_.size());
  for (const Tile& tile : tiles_) regions.push_back({tile.x, tile.y, tile.width, tile.height});
  return regions;
}

// Edge tiles are clipped: on a sheet 100 wide with a side of 64, the tile at tileX 1 starts at x
// 64 and is 36 wide. The offset is taken before the append, so it points at this tile's first
// pixel.
void Step::SaveTile(const Surface& sheet, int tileX, int tileY) {
  const int x = tileX * kSide;
  const int y = tileY * kSide;
  const Tile tile{x, y, std::min(kSide, sheet.Width() - x), std::min(kSide, sheet.Height() - y),
                  pixels_.size()};
  tiles_.push_back(tile);
  AppendRows(pixels_, sheet.Row(y) + x, static_cast<std::size_t>(sheet.Width()), tile.width,
             tile.height);
}

std::size_t Step::WholeBytes(const Surface& sheet) {
  return Area(sheet.Width(), sheet.Height()) * sizeof(Color);
}

// Copies the sheet as it is now, then writes each saved tile over its place, which gives the sheet
// as it was when the step began.
void Step::SaveWhole(const Surface& sheet) {
  Pixels whole(pixels_.get_allocator());
  whole.reserve(Area(sheet.Width(), sheet.Height()));
  if (sheet.Height() > 0) {
    AppendRows(whole, sheet.Row(0), static_cast<std::size_t>(sheet.Width()), sheet.Width(),
               sheet.Height());
  }
  // Tiles changed earlier in the step go back to how they were when it began.
  for (const Tile& tile : tiles_) {
    for (int row = 0; row < tile.height; ++row) {
      // The source row starts `tile.width * row` into the tile; the target row starts `Width *
      // (tile.y + row) + tile.x` into the whole sheet.
      std::copy_n(pixels_.data() + tile.offset + Area(tile.width, row), tile.width,
                  whole.data() + Area(sheet.Width(), tile.y + row) + tile.x);
    }
  }
  pixels_ = std::move(whole);
  // Swapping with an empty vector frees the storage itself, not just the elements, so the bytes
  // leave the counter.
  decltype(tiles_)(tiles_.get_allocator()).swap(tiles_);
  whole_ = true;
  width_ = sheet.Width();
  height_ = sheet.Height();
}

void Step::SetNamesBefore(const DocumentNames& names) {
  Assign(saveNameBefore_, names.saveName);
  Assign(titleBefore_, names.title);
}

// Only `differ` is returned: a document step whose names read the same keeps them, but they alone
// do not make the step worth keeping.
bool Step::SetNamesAfter(const DocumentNames& names) {
  const bool differ =
      Plain(saveNameBefore_) != names.saveName || Plain(titleBefore_) != names.title;
  names_ = differ || document_;
  if (names_) {
    Assign(saveNameAfter_, names.saveName);
    Assign(titleAfter_, names.title);
  } else {
    // Unneeded names are freed the same way as tiles.
    CountedString(saveNameBefore_.get_allocator()).swap(saveNameBefore_);
    CountedString(titleBefore_.get_allocator()).swap(titleBefore_);
  }
  return differ;
}

void Step::SetPalettes(const ColourTable& before, const ColourTable& after) {
  // The before table comes first and the after table second; PaletteAfter reads from the offset
  // `table.size()`.
  palettes_.reserve(before.size() + after.size());
  palettes_.assign(before.begin(), before.end());
  palettes_.insert(palettes_.end(), after.begin(), after.end());
}

ColourTable Step::PaletteBefore() const {
  ColourTable table{};
  std::copy_n(palettes_.begin(), table.size(), table.begin());
  return table;
}

ColourTable Step::PaletteAfter() const {
  ColourTable table{};
  std::copy_n(palettes_.begin() + static_cast<std::ptrdiff_t>(table.size()), table.size(),
              table.begin());
  return table;
}

// A whole sheet of another size stays whole and always counts as a change; a same-size one turns
// into tiles, and no tiles means nothing changed.
bool Step::Finish(const Surface& sheet) {
  if (whole_) {
    FinishWhole(sheet);
  } else {
    FinishTiles(sheet);
  }
  return whole_ || !tiles_.empty();
}

// A replacement of the same size keeps only the tiles it changed.
void Step::FinishWhole(const Surface& sheet) {
  if (sheet.Width() != width_ || sheet.Height() != height_) return;
  // The whole copy is moved out and pixels_ starts empty with the same counter, so the tiles that
  // differ can be appended to it.
  Pixels whole = std::move(pixels_);
  pixels_ = Pixels(whole.get_allocator());
  whole_ = false;
  const auto stride = static_cast<std::size_t>(width_);
  for (int y = 0; y < height_; y += kSide) {
    for (int x = 0; x < width_; x += kSide) {
      const Tile tile{x, y, std::min(kSide, width_ - x), std::min(kSide, height_ - y), 0};
      const Color* before = whole.data() + Area(width_, y) + x;
      if (SameRows(before, stride, sheet.Row(y) + x, stride, tile.width, tile.height)) continue;
      tiles_.push_back({tile.x, tile.y, tile.width, tile.height, pixels_.size()});
      AppendRows(pixels_, before, stride, tile.width, tile.height);
    }
  }
  // Capacity beyond the kept tiles would still be counted against the limit.
  pixels_.shrink_to_fit();
  tiles_.shrink_to_fit();
}

// The first pass only counts, so each container is reserved once at its exact size. A tile drawn
// over and then back to its old pixels is dropped.
void Step::FinishTiles(const Surface& sheet) {
  Pixels kept(pixels_.get_allocator());
  decltype(tiles_) changed(tiles_.get_allocator());
  std::size_t keptPixels = 0;
  std::size_t keptTiles = 0;
  for (const Tile& tile : tiles_) {
    if (!TileUnchanged(tile, pixels_.data() + tile.offset, sheet)) {
      keptPixels += Area(tile.width, tile.height);
      ++keptTiles;
    }
  }
  kept.reserve(keptPixels);
  changed.reserve(keptTiles);
  for (const Tile& tile : tiles_) {
    const Color* saved = pixels_.data() + tile.offset;
    if (TileUnchanged(tile, saved, sheet)) continue;
    changed.push_back({tile.x, tile.y, tile.width, tile.height, kept.size()});
    kept.insert(kept.end(), saved, saved + Area(tile.width, tile.height));
  }
  pixels_ = std::move(kept);
  tiles_ = std::move(changed);
}

bool Step::TileUnchanged(const Tile& tile, const Color* saved, const Surface& sheet) const {
  return SameRows(saved, static_cast<std::size_t>(tile.width), sheet.Row(tile.y) + tile.x,
                  static_cast<std::size_t>(sheet.Width()), tile.width, tile.height);
}

void Step::Swap(Surface& sheet) {
  if (whole_) {
    SwapWhole(sheet);
    return;
  }
  // SwapRect exchanges the buffer with the sheet's rectangle, so afterwards the buffer holds the
  // other side and the next Swap reverses it.
  for (const Tile& tile : tiles_) {
    sheet.SwapRect(tile.x, tile.y, tile.width, tile.height, pixels_.data() + tile.offset);
  }
}

void Step::PutBack(Surface& sheet) {
  if (!whole_) {
    Swap(sheet);
    return;
  }
  // What pixels_ receives is the resized sheet, not the sheet as it was, so the step cannot be
  // applied again.
  sheet.Resize(width_, height_);
  sheet.SwapRect(0, 0, width_, height_, pixels_.data());
}

void Step::SwapWhole(Surface& sheet) {
  Pixels now(pixels_.get_allocator());
  // The sheet is copied before the Resize, because after it the old pixels and size are gone.
  now.reserve(Area(sheet.Width(), sheet.Height()));
  if (sheet.Height() > 0) {
    AppendRows(now, std::as_const(sheet).Row(0), static_cast<std::size_t>(sheet.Width()),
               sheet.Width(), sheet.Height());
  }
  const int width = sheet.Width();
  const int height = sheet.Height();
  sheet.Resize(width_, height_);
  sheet.SwapRect(0, 0, width_, height_, pixels_.data());
  // The resized sheet's pixels that came out of the swap are discarded; the copy becomes the other
  // side.
  pixels_ = std::move(now);
  width_ = width;
  height_ = height;
}

std::optional<DocumentNames> Step::NamesAfter() const {
  if (!names_) return std::nullopt;
  return DocumentNames{Plain(saveNameAfter_), Plain(titleAfter_)};
}

// In a document step, the after side takes the names shown now. A later redo then brings back
// names that Save as may have changed, instead of those recorded.
std::optional<DocumentNames> Step::UndoNames(const DocumentNames& now) {
  if (!names_) return std::nullopt;
  DocumentNames before{Plain(saveNameBefore_), Plain(titleBefore_)};
  if (document_) {
    Assign(saveNameAfter_, now.saveName);
    Assign(titleAfter_, now.title);
  }
  return before;
}

std::optional<DocumentNames> Step::RedoNames(const DocumentNames& now) {
  if (!names_) return std::nullopt;
  DocumentNames after{Plain(saveNameAfter_), Plain(titleAfter_)};
  // Same as in UndoNames, the other way round: the before side takes the names shown now.
  if (document_) {
    Assign(saveNameBefore_, now.saveName);
    Assign(titleBefore_, now.title);
  }
  return after;
}

}  // namespace quorvel
