#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "bench_editor.h"
#include "qt/form_window.h"

namespace quorvel::bench {

using Clock = std::chrono::steady_clock;

// Runs `step` under the clock and `untimed` outside it, once an iteration.
inline void TimeOnly(benchmark::State& state, const std::function<void()>& step,
              const std::function<void()>& untimed) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    untimed();
  }
}

// An editor in a shown window, the left button held in the zoom view: each
// move draws the next cell of the window's top row with the pen.
struct PenDrag {
  explicit PenDrag(bool recording) : window(editor.form) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      std::cerr << "quorvel_bench: the window was not shown\n";
      std::abort();
    }
    if (!recording) editor.form.Image3.Picture.Watch(nullptr);
    held.Left = true;
    editor.form.MouseDown(MouseButton::Left, held, kZoomLeft + 4, kZoomTop + 4);
    Paint();
  }
  // The pen move, Sync and the paint of what changed.
  void Move() {
    cell = (cell + 1) % 32;
    editor.form.MouseMove(held, kZoomLeft + 8 * cell + 4, kZoomTop + 4);
    Paint();
  }
  // A new stroke every row of cells, so that the history keeps saving tiles.
  void NextStroke() {
    if (cell != 31) return;
    editor.form.MouseUp(MouseButton::Left, {}, kZoomLeft, kZoomTop);
    editor.form.MouseDown(MouseButton::Left, held, kZoomLeft + 4, kZoomTop + 4);
    Paint();
  }
  void Paint() {
    window.Sync();
    QApplication::processEvents();
  }

  static constexpr int kZoomLeft = 8;
  static constexpr int kZoomTop = 8;
  BenchEditor editor;
  qt::FormWindow window;
  ShiftState held;
  int cell = 0;
};

}  // namespace quorvel::bench
