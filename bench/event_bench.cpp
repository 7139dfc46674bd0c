// One whole event through the real window on Qt's offscreen platform: an
// arrow key through the form's handler, Hyoji, and the repaint of what changed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <chrono>

#include "bench_editor.h"
#include "figures.h"
#include "platform/qt/form_window.h"

namespace quorvel::bench {

namespace {

// The editor in a shown window; the window keeps its place in the window system
// for the whole run, as the real one does.
struct ShownEditor {
  ShownEditor() : window(editor.form) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      std::cerr << "quorvel_bench: the window was not shown\n";
      std::abort();
    }
    Repaint();
  }

  // Delivers the repaint that Qt has queued for the window.
  static void Repaint() { QApplication::processEvents(); }

  // The window moves right to the sheet's edge, then back, and so on: every
  // key moves it by 8 and redraws.
  void ArrowKey() {
    const int x = editor.form.State.OrgX;
    if (x == 0) key = vk::kRight;
    if (x == 288) key = vk::kLeft;
    editor.form.KeyDown(key, {});
  }

  // What the screen shows: the window's area as the backing store holds it.
  QImage Screen() {
    const QPoint at = window.Canvas().mapToGlobal(QPoint(0, 0));
    const QSize size = window.Canvas().size();
    return window.screen()
        ->grabWindow(0, at.x(), at.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  // Whether the picture shows the zoom view's pixels where the window has it.
  bool ShowsTheZoomView(const QImage& screen) const {
    const Image& zoom = editor.form.Image1;
    for (int y = 0; y < zoom.Picture.Height(); ++y) {
      for (int x = 0; x < zoom.Picture.Width(); ++x) {
        if ((screen.pixel(zoom.Left + x, zoom.Top + y) & 0xFFFFFF) != zoom.Picture.GetPixel(x, y)) {
          return false;
        }
      }
    }
    return true;
  }

  BenchEditor editor;
  qt::FormWindow window;
  int key = vk::kRight;
};

// Made on first use and kept until the process ends: a widget must not outlive
// the application object, which goes first.
ShownEditor& Shown() {
  static ShownEditor* shown = new ShownEditor;
  return *shown;
}

// The baseline: the whole window painted again with nothing changed.
void PaintUnchanged(benchmark::State& state) {
  ShownEditor& shown = Shown();
  for (auto _ : state) {
    shown.window.Canvas().update();
    ShownEditor::Repaint();
  }
}
BENCHMARK(PaintUnchanged);

// The whole event: the key through the form's handler, Hyoji, Sync deciding
// what to repaint, and the repaint.
void ArrowKeyEvent(benchmark::State& state) {
  ShownEditor& shown = Shown();
  // What the repaints of the changed parts leave on the screen must be what a
  // paint of the whole window gives.
  shown.ArrowKey();
  shown.window.Sync();
  ShownEditor::Repaint();
  const QImage partial = shown.Screen();
  const QImage whole = shown.window.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  Require(partial == whole && shown.ShowsTheZoomView(partial), "the repaint of what changed");
  for (auto _ : state) {
    shown.ArrowKey();
    shown.window.Sync();
    ShownEditor::Repaint();
  }
}
BENCHMARK(ArrowKeyEvent);

// Times one step of each event; the steps before and after it run outside
// the clock, so that every iteration leaves the window painted and in step
// with the form.
template <typename Before, typename Step, typename After>
void TimeStep(benchmark::State& state, Before before, Step step, After after) {
  ShownEditor& shown = Shown();
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    before(shown);
    const Clock::time_point start = Clock::now();
    step(shown);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    after(shown);
  }
}

void Nothing(ShownEditor&) {}
void PressArrowKey(ShownEditor& shown) { shown.ArrowKey(); }
void Sync(ShownEditor& shown) { shown.window.Sync(); }
void SyncAndRepaint(ShownEditor& shown) {
  shown.window.Sync();
  ShownEditor::Repaint();
}
void Repaint(ShownEditor&) { ShownEditor::Repaint(); }

// The editor's own share: the key handler with Hyoji.
void ArrowKeyHandler(benchmark::State& state) {
  TimeStep(state, Nothing, PressArrowKey, SyncAndRepaint);
}
BENCHMARK(ArrowKeyHandler)->UseManualTime();

// Sync: finding what changed and asking Qt to repaint it.
void ArrowKeySync(benchmark::State& state) { TimeStep(state, PressArrowKey, Sync, Repaint); }
BENCHMARK(ArrowKeySync)->UseManualTime();

const bool kFigures = AddFigures(Section::kEvent, {
                                                      {"ArrowKeyEvent", "PaintUnchanged", {}},
                                                      {"ArrowKeyHandler", "PaintUnchanged", 0.25},
                                                      {"ArrowKeySync", "PaintUnchanged", {}},
                                                  });

}  // namespace

}  // namespace quorvel::bench
