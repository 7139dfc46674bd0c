// The editor's work with a loaded palette of 16 and of 127 colours, against
// the same work with its own: the lookups and the cells must cost the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_editor.h"
#include "edit/button_colour.h"
#include "figures.h"
#include "io/file_read.h"
#include "io/palette_colours.h"
#include "temp_folder.h"

namespace quorvel::bench {

namespace {

// Black at index 0, then `count` distinct colours at random.
ColourTable RandomPalette(int count, unsigned seed) {
  std::mt19937 random(seed);
  ColourTable table{};
  for (int i = 1; i <= count; ++i) {
    Color colour = kBlack;
    const auto placed = table.begin() + i;
    while (colour == kBlack || std::find(table.begin(), placed, colour) != placed) {
      colour = random() & kWhite;
    }
    table[static_cast<std::size_t>(i)] = colour;
  }
  return table;
}

// An editor with `count` colours loaded (none: its own palette), its sheet
// random colours of that palette.
struct PaletteEditor : BenchEditor {
  explicit PaletteEditor(int count) {
    if (count == 0) return;
    const ColourTable palette = RandomPalette(count, 3);
    form.SetPalette(palette);
    ColourTable used{};
    for (std::size_t i = 0; i < used.size(); ++i) used[i] = palette[i % (count + 1)];
    FillRandom(form.Image3.Picture, used, 1);
    form.Hyoji();
  }
};

void HyojiWith(benchmark::State& state, int count) {
  PaletteEditor editor(count);
  for (auto _ : state) {
    editor.form.Hyoji();
    benchmark::ClobberMemory();
  }
}

// 32 pen cells along a row, in two colours taken in turn.
void PenStrokeWith(benchmark::State& state, int count) {
  PaletteEditor editor(count);
  TForm1& form = editor.form;
  const int colours[] = {count == 0 ? 15 : count, count == 0 ? 42 : 1};
  int turn = 0;
  for (auto _ : state) {
    const ButtonColour colour = ButtonColourOf(colours[turn++ & 1]);
    for (int col = 0; col < 32; ++col) {
      form.PutPix(col, 5, colour.index, colour.swatchX, colour.swatchY, false);
    }
    benchmark::ClobberMemory();
  }
}

std::string HexFile(const ColourTable& table) {
  std::string text;
  char line[16];
  for (const Color c : table) {
    std::snprintf(line, sizeof line, "%06x\n", c);
    text += line;
  }
  return text;
}

// Two 128-line .hex files of different colours, so that every load changes
// the palette.
struct TwoPaletteTexts {
  TwoPaletteTexts() {
    for (int k = 0; k < 2; ++k) {
      const std::string text = HexFile(RandomPalette(127, 5 + k));
      bytes[k].assign(text.begin(), text.end());
    }
  }
  std::vector<std::uint8_t> bytes[2];
};

// The same two texts as files on disk.
struct TwoPaletteFiles {
  TwoPaletteFiles() {
    for (int k = 0; k < 2; ++k) {
      testing::WriteBytes(names[k], testing::Bytes(texts.bytes[k].begin(), texts.bytes[k].end()));
    }
  }
  const TwoPaletteTexts texts;
  testing::TempFolder folder;
  const std::string names[2] = {folder / "a.hex", folder / "b.hex"};
};

// An editor whose history is as full as it may be, as after a long session:
// each step it takes drops its oldest. Timing steps into a history that only
// grows would time the system's first touch of fresh memory, over and over.
struct FullHistoryEditor : BenchEditor {
  FullHistoryEditor() { form.DocumentHistory.SetLimit(std::size_t{1} << 20); }
};

// A palette file's 128 lines parsed and placed, made the palette as the
// menu's undo step, and everything redrawn that shows it.
void LoadPalette128(benchmark::State& state) {
  FullHistoryEditor editor;
  const TwoPaletteTexts texts;
  int turn = 0;
  for (auto _ : state) {
    const DistinctColours colours = PaletteFileColours(texts.bytes[turn++ & 1], "p.hex");
    editor.form.SetPalette(PlacePalette(colours.first, colours.count));
    benchmark::ClobberMemory();
  }
  Require(editor.form.State.ColTable[1] != kBlack, "LoadPalette128");
}
BENCHMARK(LoadPalette128);

// The same through the menu from a file: its dialog and the file's read.
void LoadPaletteFile128(benchmark::State& state) {
  FullHistoryEditor editor;
  const TwoPaletteFiles files;
  int turn = 0;
  for (auto _ : state) {
    editor.svc.dialogAnswers.push_back(files.names[turn++ & 1]);
    editor.form.Click(editor.form.LoadPalette1);
    benchmark::ClobberMemory();
  }
  Require(editor.svc.messages.empty(), "LoadPaletteFile128");
}
BENCHMARK(LoadPaletteFile128);

// The system's part of the load from a file alone: the same two files opened,
// measured and read whole as the menu's load does, and closed. What the
// editor adds to it is LoadPaletteFile128 less this.
void ReadPaletteFile128(benchmark::State& state) {
  const TwoPaletteFiles files;
  int turn = 0;
  for (auto _ : state) {
    const FileReader file(files.names[turn++ & 1], std::uint64_t{1} << 20);
    benchmark::DoNotOptimize(file.All());
  }
}
BENCHMARK(ReadPaletteFile128);

BENCHMARK_CAPTURE(HyojiWith, 16, 16)->Name("HyojiPalette16");
BENCHMARK_CAPTURE(HyojiWith, 127, 127)->Name("HyojiPalette127");
BENCHMARK_CAPTURE(PenStrokeWith, 0, 0)->Name("PenStroke32Own");
BENCHMARK_CAPTURE(PenStrokeWith, 16, 16)->Name("PenStroke32Palette16");
BENCHMARK_CAPTURE(PenStrokeWith, 127, 127)->Name("PenStroke32Palette127");

const bool kFigures =
    AddFigures(Section::kZoomView, {
                                       {"HyojiPalette16", "Hyoji", 1.1},
                                       {"HyojiPalette127", "Hyoji", 1.1},
                                       {"PenStroke32Palette16", "PenStroke32Own", 1.1},
                                       {"PenStroke32Palette127", "PenStroke32Own", 1.1},
                                       {"LoadPalette128", "Hyoji", 2.0},
                                       {"LoadPaletteFile128", "Hyoji", {}},
                                       {"ReadPaletteFile128", "Hyoji", {}},
                                   });

}  // namespace

}  // namespace quorvel::bench
