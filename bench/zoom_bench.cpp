// The zoom view's full redraw and the commands that end with it or draw cells.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_editor.h"
#include "edit/button_colour.h"
#include "edit/zoom_cells.h"
#include "figures.h"

namespace quorvel::bench {

namespace {

// Packs the zoom surface, palette picture, sheet, colour lookup and origin in the order ZoomCells
// takes them, so the cell benchmarks draw the editor's current view.
ZoomCells CellsOf(TForm1& form) {
  return {form.Image1.Picture,  form.Image6.Picture, form.Image3.Picture,
          form.State.ColLookup, form.State.OrgX,     form.State.OrgY};
}

// The baseline of the redraw: one copy of the zoom view's 256 x 256 pixels.
void ZoomCopy(benchmark::State& state) {
  BenchEditor editor;
  const Surface& zoom = editor.form.Image1.Picture;
  Surface copy(zoom.Width(), zoom.Height());
  // sizeof(Color) times the zoom view's pixels, moved by one memcpy from Row(0), so the baseline
  // carries no per-row work.
  const std::size_t bytes = sizeof(Color) * zoom.Width() * zoom.Height();
  for (auto _ : state) {
    std::memcpy(copy.Row(0), zoom.Row(0), bytes);
    // Both calls keep the copy from being dropped as never read.
    benchmark::DoNotOptimize(copy.Row(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ZoomCopy);

void Hyoji(benchmark::State& state) {
  BenchEditor editor;
  // Before timing, the view is drawn cell by cell from origin 0, 0 into a copy. Require checks
  // that the copy matches what the editor's own redraw left in Image1.
  Surface byCell = editor.form.Image1.Picture;
  DrawZoomCellsByCell({byCell, editor.form.Image6.Picture, editor.form.Image3.Picture,
                       editor.form.State.ColLookup, 0, 0});
  Require(editor.form.Image1.Picture == byCell, "Hyoji");
  for (auto _ : state) {
    editor.form.Hyoji();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Hyoji);

// The cells as one clipped CopyRect each: what Hyoji did before.
void HyojiCellsByCell(benchmark::State& state) {
  BenchEditor editor;
  for (auto _ : state) {
    DrawZoomCellsByCell(CellsOf(editor.form));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(HyojiCellsByCell);

void HyojiCells(benchmark::State& state) {
  BenchEditor editor;
  for (auto _ : state) {
    DrawZoomCells(CellsOf(editor.form));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(HyojiCells);

// Two colours taken in turn, so that every stroke changes every cell it passes.
constexpr int kStrokeColours[] = {15, 42};

void PenStroke32(benchmark::State& state) {
  BenchEditor editor;
  TForm1& form = editor.form;
  int turn = 0;
  for (auto _ : state) {
    // turn++ & 1 gives 0, 1, 0, ..., so colours 15 and 42 take turns in successive iterations.
    const ButtonColour colour = ButtonColourOf(kStrokeColours[turn++ & 1]);
    for (int col = 0; col < 32; ++col) {
      // Row 5, columns 0 to 31. The last argument is false here, where RunFill32 passes true.
      form.PutPix(col, 5, colour.index, colour.swatchX, colour.swatchY, false);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PenStroke32);

// The whole row of the window has one colour, so every fill covers 32 cells.
void RunFill32(benchmark::State& state) {
  BenchEditor editor;
  TForm1& form = editor.form;
  // Whitens 32 cells of row 5 from column 0, so a fill started at column 17 has one run of a
  // single colour to cover.
  form.Image3.Picture.FillWhite(0, 5, 32, 1);
  // Starting at 1 makes the first fill use 42 and later fills alternate. Each fill therefore
  // differs from the colour the previous one left.
  int turn = 1;
  for (auto _ : state) {
    const ButtonColour colour = ButtonColourOf(kStrokeColours[turn++ & 1]);
    form.PutPix(17, 5, colour.index, colour.swatchX, colour.swatchY, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RunFill32);

void ChangeCol(benchmark::State& state) {
  BenchEditor editor;
  for (auto _ : state) {
    editor.form.ChangeCol(3, 7);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ChangeCol);

// The block commands and the rolls, each with its closing Hyoji; the block is 32 x 32.
template <void (TForm1::*command)(MenuItem&)>
void BlockCommand(benchmark::State& state) {
  BenchEditor editor;
  for (auto _ : state) {
    (editor.form.*command)(editor.form.Mirror1);
    benchmark::ClobberMemory();
  }
}
// Each instantiation is registered under a short name, so that the figures below can refer to it.
BENCHMARK(BlockCommand<&TForm1::Mirror1Click>)->Name("Mirror");
BENCHMARK(BlockCommand<&TForm1::K1Click>)->Name("Flip");
BENCHMARK(BlockCommand<&TForm1::K2Click>)->Name("Rotate");

// Rolls take no menu item, so they need a template of their own.
template <void (TForm1::*roll)()>
void Roll(benchmark::State& state) {
  BenchEditor editor;
  for (auto _ : state) {
    (editor.form.*roll)();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Roll<&TForm1::RollRight>)->Name("RollRight");
BENCHMARK(Roll<&TForm1::RollLeft>)->Name("RollLeft");
BENCHMARK(Roll<&TForm1::RollUp>)->Name("RollUp");
BENCHMARK(Roll<&TForm1::RollDown>)->Name("RollDown");

// Figures with an empty baseline print only their own median, and entries without a target print
// no verdict. Hyoji alone has one here: at most three times the plain copy.
const bool kFigures = AddFigures(Section::kZoomView, {
                                                         {"Hyoji", "ZoomCopy", 3.0},
                                                         {"HyojiCells", "ZoomCopy", {}},
                                                         {"HyojiCellsByCell", "ZoomCopy", {}},
                                                         {"PenStroke32", "", {}},
                                                         {"RunFill32", "", {}},
                                                         {"ChangeCol", "Hyoji", {}},
                                                         {"Mirror", "Hyoji", {}},
                                                         {"Flip", "Hyoji", {}},
                                                         {"Rotate", "Hyoji", {}},
                                                         {"RollRight", "Hyoji", {}},
                                                         {"RollLeft", "Hyoji", {}},
                                                         {"RollUp", "Hyoji", {}},
                                                         {"RollDown", "Hyoji", {}},
                                                     });

}  // namespace

}  // namespace quorvel::bench
