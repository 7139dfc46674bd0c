#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"
#include "history/counted_allocator.h"
#include "history/document_names.h"

namespace quorvel {

// One undoable change of the document, holding only what the change touched
// and one copy of it: before an undo the pixels as they were before the
// change, after it the pixels as they were after. Swap goes from one to the
// other. All its memory is counted by the counter it was made with.
class Step {
 public:
  explicit Step(std::size_t* bytes);
  // Moves `other` under another counter: its memory is counted there from now on.
  Step(Step&& other, std::size_t* bytes);
  Step(Step&&) = default;
  Step& operator=(Step&&) = default;

  // A rectangle of the sheet that the step changed.
  struct Region {
    int x;
    int y;
    int width;
    int height;
  };
  // What a finished step changed: the whole sheet when HoldsWhole(), else
  // these tiles. The pixels after the change are the sheet's.
  std::vector<Region> Regions() const;

  // Keeps the tile (tileX, tileY) as the sheet holds it now. The caller
  // saves each tile once, before its first change within the step.
  void SaveTile(const Surface& sheet, int tileX, int tileY);
  // Before the sheet takes another size or all new pixels: keeps the whole
  // sheet as it was when the step began. Tile changes after that need no saving.
  void SaveWhole(const Surface& sheet);
  bool HoldsWhole() const { return whole_; }
  // Bytes SaveWhole will take for `sheet`.
  static std::size_t WholeBytes(const Surface& sheet);

  // The step begins another document (an Open, a New): its names are kept
  // on both sides even when they read the same.
  void BeginDocument() { document_ = true; }
  bool BeginsDocument() const { return document_; }
  void SetNamesBefore(const DocumentNames& names);
  // Keeps the names when they differ from those before, or when the step
  // begins a document; true when they differ.
  bool SetNamesAfter(const DocumentNames& names);

  // The step changed the palette from `before` to `after`.
  void SetPalettes(const ColourTable& before, const ColourTable& after);
  bool ChangesPalette() const { return !palettes_.empty(); }
  // The palette an undo brings back, and the one a redo brings back (what a
  // journal records of the step); only for a step that ChangesPalette().
  ColourTable PaletteBefore() const;
  ColourTable PaletteAfter() const;

  // Ends the recording: forgets what the change left as it was. False when
  // no pixel and no size changed.
  bool Finish(const Surface& sheet);

  // Undo, and after it redo: exchanges what the step holds with the sheet.
  void Swap(Surface& sheet);
  // Like Swap, but keeps nothing of the sheet: for a step that could not
  // keep it within the limit and is dropped next.
  void PutBack(Surface& sheet);
  // The names an undo or a redo brings back, if the step keeps names. `now`
  // are the names shown before it: a document renamed since (by Save as)
  // keeps its new name on the side the step leaves.
  std::optional<DocumentNames> UndoNames(const DocumentNames& now);
  // The names the step left, if it keeps names: what a journal records of it.
  std::optional<DocumentNames> NamesAfter() const;
  std::optional<DocumentNames> RedoNames(const DocumentNames& now);

 private:
  using Pixels = std::vector<Color, CountedAllocator<Color>>;
  struct Tile {
    int x;
    int y;
    int width;
    int height;
    std::size_t offset;  // of its first pixel in pixels_, row by row
  };

  void FinishWhole(const Surface& sheet);
  void FinishTiles(const Surface& sheet);
  bool TileUnchanged(const Tile& tile, const Color* saved, const Surface& sheet) const;
  void SwapWhole(Surface& sheet);

  Pixels pixels_;
  Pixels palettes_;  // empty, or the palette before the step and after it
  std::vector<Tile, CountedAllocator<Tile>> tiles_;
  bool whole_ = false;  // pixels_ hold a whole sheet of width_ x height_
  int width_ = 0;
  int height_ = 0;
  bool names_ = false;     // the step keeps names
  bool document_ = false;  // the step begins a document
  CountedString saveNameBefore_, titleBefore_, saveNameAfter_, titleAfter_;
};

}  // namespace quorvel
