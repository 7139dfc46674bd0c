// The undo history: what recording costs a pen-move event through the real
// window, and the history's own work to undo and redo a 320 x 320 Paste and a
// one-pixel pen stroke.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "bench_editor.h"
#include "figures.h"
#include "pen_drag.h"

namespace quorvel::bench {

namespace {

void PenMove(benchmark::State& state, bool recording) {
  PenDrag drag(recording);
  Require(drag.editor.form.Image3.Picture.Watcher() ==
              (recording ? &drag.editor.form.DocumentHistory : nullptr),
          "the history's watch of the sheet");
  TimeOnly(state, [&] { drag.Move(); }, [&] { drag.NextStroke(); });
}

void PenMoveEvent(benchmark::State& state) { PenMove(state, true); }
BENCHMARK(PenMoveEvent)->UseManualTime();

// The baseline: the same event with the sheet not watched by the history.
void PenMoveEventUnrecorded(benchmark::State& state) { PenMove(state, false); }
BENCHMARK(PenMoveEventUnrecorded)->UseManualTime();

// Undo of a step, timed, then its redo outside the clock, or the other way round.
void UndoAndRedo(benchmark::State& state, BenchEditor& editor, bool timeTheRedo) {
  History& history = editor.form.DocumentHistory;
  const Surface after = editor.form.Image3.Picture;
  history.Undo({});
  const Surface before = editor.form.Image3.Picture;
  Require(!(before == after), "the step's undo");
  history.Redo({});
  Require(editor.form.Image3.Picture == after, "the step's redo");
  const auto undo = [&] { history.Undo({}); };
  const auto redo = [&] { history.Redo({}); };
  if (timeTheRedo) {
    TimeOnly(state, redo, undo);
    history.Redo({});
  } else {
    TimeOnly(state, undo, redo);
  }
  Require(editor.form.Image3.Picture == after, "the sheet after undo and redo");
}

// The baseline: a plain copy of the sheet's 320 x 320 pixels, timed the same way.
void SheetCopy320(benchmark::State& state) {
  BenchEditor editor;
  const Surface& sheet = editor.form.Image3.Picture;
  std::vector<Color> copy(320 * 320);
  TimeOnly(
      state,
      [&] {
        std::memcpy(copy.data(), sheet.Row(0), sizeof(Color) * 320 * 320);
        benchmark::ClobberMemory();
      },
      [] {});
}
BENCHMARK(SheetCopy320)->UseManualTime();

// A 320 x 320 picture of random palette colours pasted over the random sheet.
void PastedEditor(BenchEditor& editor) {
  Surface picture(320, 320);
  FillRandom(picture, editor.form.State.ColTable, 5);
  editor.svc.clipboard = picture;
  editor.form.Paste1Click(editor.form.Paste1);
}

void UndoPaste320(benchmark::State& state) {
  BenchEditor editor;
  PastedEditor(editor);
  UndoAndRedo(state, editor, false);
}
BENCHMARK(UndoPaste320)->UseManualTime();

void RedoPaste320(benchmark::State& state) {
  BenchEditor editor;
  PastedEditor(editor);
  UndoAndRedo(state, editor, true);
}
BENCHMARK(RedoPaste320)->UseManualTime();

// One press of the pen in the zoom view, with a colour the pixel does not have.
void UndoPenPixel(benchmark::State& state) {
  BenchEditor editor;
  TForm1& form = editor.form;
  const Color white = form.State.ColTable[15];
  form.Image3.Picture.SetPixel(5, 5, kBlack);
  form.DocumentHistory.Close();
  ShiftState held;
  held.Left = true;
  form.MouseDown(MouseButton::Left, held, 8 + 8 * 5 + 4, 8 + 8 * 5 + 4);
  form.MouseUp(MouseButton::Left, {}, 0, 0);
  Require(form.Image3.Picture.GetPixel(5, 5) == white, "the pen");
  UndoAndRedo(state, editor, false);
}
BENCHMARK(UndoPenPixel)->UseManualTime();

const bool kFigures = AddFigures(Section::kHistory,
                                 {
                                     {"PenMoveEvent", "PenMoveEventUnrecorded", 1.2},
                                     {"UndoPaste320", "SheetCopy320", 3.0},
                                     {"RedoPaste320", "SheetCopy320", 3.0},
                                     {"UndoPenPixel", "UndoPaste320", 0.05},
                                 });

}  // namespace

}  // namespace quorvel::bench
