// The paste's write of the import buffer into the sheet, colours reduced to the palette.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_editor.h"
#include "figures.h"
#include "io/import.h"

namespace quorvel::bench {

namespace {

constexpr int kSide = 320;

// Palette colours with one pixel in four, at random, changed to a colour off
// the palette, which comes out black: no branch predictor can learn it.
Surface ImportPicture(const ColourTable& colours) {
  Surface picture(kSide, kSide);
  FillRandom(picture, colours, 2);
  std::mt19937 random(3);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (random() % 4 == 0) picture.Row(y)[x] ^= 0x000100;
    }
  }
  return picture;
}

// The pixel-by-pixel paste: a scan of ColTable per pixel and its sample colour.
Surface ReducedByScan(const Surface& picture, const EditorState& state,
                      const Surface& palettePicture) {
  Surface sheet(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      int index = 0;
      while (index < palette::kColors && state.ColTable[index] != picture.GetPixel(x, y)) ++index;
      if (index == palette::kColors) index = 0;
      sheet.SetPixel(x, y,
                     palettePicture.GetPixel(palette::SampleX(index), palette::SampleY(index)));
    }
  }
  return sheet;
}

// The baseline: a plain copy of the same 320 x 320 pixels into the sheet.
void PasteCopy320(benchmark::State& state) {
  BenchEditor editor;
  const Surface picture = ImportPicture(editor.form.State.ColTable);
  Surface& sheet = editor.form.Image3.Picture;
  const std::size_t bytes = sizeof(Color) * kSide * kSide;
  for (auto _ : state) {
    std::memcpy(sheet.Row(0), picture.Row(0), bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PasteCopy320);

void Paste320(benchmark::State& state) {
  BenchEditor editor;
  const TForm1& form = editor.form;
  const Surface picture = ImportPicture(form.State.ColTable);
  Surface& sheet = editor.form.Image3.Picture;
  WriteReducedToPalette(picture, form.State, form.Image6.Picture, sheet, 0, 0);
  Require(sheet == ReducedByScan(picture, form.State, form.Image6.Picture), "Paste320");
  for (auto _ : state) {
    WriteReducedToPalette(picture, form.State, form.Image6.Picture, sheet, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Paste320);

// The whole Paste command: the write, then Hyoji.
void PasteCommand320(benchmark::State& state) {
  BenchEditor editor;
  editor.svc.clipboard = ImportPicture(editor.form.State.ColTable);
  for (auto _ : state) {
    editor.form.Paste1Click(editor.form.Paste1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PasteCommand320);

const bool kFigures = AddFigures(Section::kPaste, {
                                                      {"Paste320", "PasteCopy320", 40.0},
                                                      {"PasteCommand320", "PasteCopy320", {}},
                                                  });

}  // namespace

}  // namespace quorvel::bench
